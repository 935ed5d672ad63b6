/*
 * Relays a Query's signals to the controls: a reset, a move to another row or new values become
 * recordChanged, and state changes pass through. The connections are kept so that setDataset can
 * cut them before switching datasets.
 */
#include "dbaccess/DataSource.h"

#include "dbaccess/Query.h"

namespace talix::db {

DataSource::DataSource(Query *dataset, QObject *parent) : QObject(parent)
{
    setDataset(dataset);
}

void DataSource::setDataset(Query *dataset)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (dataset) {
        m_connections << connect(dataset, &Query::resetDone, this, &DataSource::recordChanged)
                      << connect(dataset, &Query::currentRowChanged, this,
                                 &DataSource::recordChanged)
                      << connect(dataset, &Query::rowChanged, this,
                                 [this](int row) {
                                     // With row 5 current, a change in row 3 is not relayed.
                                     if (m_dataset && row == m_dataset->currentRow())
                                         emit recordChanged();
                                 })
                      << connect(dataset, &Query::stateChanged, this, &DataSource::stateChanged);
    }
    // Sent for a null dataset too.
    emit recordChanged();
}

} // namespace talix::db
