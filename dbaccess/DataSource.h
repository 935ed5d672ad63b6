#pragma once

#include "dbaccess/Export.h"
#include "dbaccess/Types.h"

#include <QObject>
#include <QPointer>

namespace talix::db {

class Query;

// Links data-aware controls to a dataset: they hear when the current record, its values or
// the dataset's state change.
class TALIX_DBACCESS_EXPORT DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(Query *dataset = nullptr, QObject *parent = nullptr);

    Query *dataset() const { return m_dataset; }
    void setDataset(Query *dataset);

signals:
    // The record the controls show is another one or holds other values.
    void recordChanged();
    void stateChanged(talix::db::DataSetState state);

private:
    QPointer<Query> m_dataset;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace talix::db
