/*
 * Presents a query's fetched rows to Qt views and writes cell edits back through the query,
 * holding no row data of its own. The query's signals are turned into the model's begin, end and
 * dataChanged calls, so a change reaches the view the same way whether it began in a cell or
 * elsewhere. Columns are resolved to field indexes on construction, in setColumns() and at each
 * query reset, and cell access goes through that list. A DbError raised while editing or fetching
 * ends up in the failed() signal.
 */
#include "dbaccess/QueryModel.h"

#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"

namespace talix::db {

QueryModel::QueryModel(Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
    connect(query, &Query::aboutToReset, this, [this] { beginResetModel(); });
    connect(query, &Query::resetDone, this, [this] {
        // The fields may differ after a reset, so the columns are resolved before endResetModel()
        // lets the views read them.
        resolveColumns();
        endResetModel();
    });
    connect(query, &Query::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(query, &Query::rowsInserted, this, [this] { endInsertRows(); });
    connect(query, &Query::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(query, &Query::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(query, &Query::rowChanged, this, [this](int row) {
        // A row outside the current count, or a model without columns, would give invalid indexes.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    resolveColumns();
}

void QueryModel::setColumns(const QList<ColumnSpec> &columns)
{
    beginResetModel();
    m_columns = columns;
    // Remembered because resolveColumns() fills m_columns itself in this case, so the list alone
    // would no longer tell.
    m_allFields = columns.isEmpty();
    resolveColumns();
    endResetModel();
}

// Keeps m_fieldIndexes parallel to m_columns. With the query closed, columns that were set remain
// with index -1, so their headers still show, while the all-fields case has no columns.
void QueryModel::resolveColumns()
{
    if (m_allFields) {
        m_columns.clear();
        if (m_query && m_query->isActive()) {
            for (const QString &name : m_query->fieldNames())
                m_columns.append({name, name});
        }
    }
    m_fieldIndexes.clear();
    for (const ColumnSpec &c : std::as_const(m_columns))
        m_fieldIndexes.append(m_query && m_query->isActive() ? m_query->fieldIndex(c.fieldName)
                                                             : -1);
}

int QueryModel::fieldIndexOfColumn(int column) const
{
    // The default also covers a column out of range.
    return m_fieldIndexes.value(column, -1);
}

QString QueryModel::fieldNameOfColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).fieldName : QString();
}

int QueryModel::columnOfField(const QString &fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Qt::Alignment QueryModel::columnAlignment(int column) const
{
    // Only the horizontal part counts: a spec with just a vertical flag falls through to the
    // choice by field type.
    const Qt::Alignment own = m_columns.value(column).alignment & Qt::AlignHorizontal_Mask;
    if (own)
        return own;
    const int fi = fieldIndexOfColumn(column);
    const bool number = fi >= 0 && m_query && m_query->field(fi).type() == FieldType::Float;
    return number ? Qt::AlignRight : Qt::AlignLeft;
}

// Counts only the rows fetched so far; the view learns of further ones through canFetchMore(). A
// valid parent has no rows, as the table is flat.
int QueryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->isActive())
        return 0;
    return m_query->fetchedCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_query)
        return {};
    const int fi = fieldIndexOfColumn(index.column());
    // A column whose field the query lacks shows empty cells.
    if (fi < 0)
        return {};
    const Field &f = m_query->field(fi);
    switch (role) {
    case Qt::DisplayRole:
        return f.displayText(m_query->valueAt(index.row(), fi));
    case Qt::EditRole:
        return m_query->valueAt(index.row(), fi);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnAlignment(index.column()) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(section).titleAlignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!m_readOnly && index.isValid() && index.column() < m_columns.size() &&
        m_columns.at(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

void QueryModel::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    // Flags have no change signal of their own, so the cells are reported as changed to make views
    // look again.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Edits and posts the row in one step. If that row is already being edited, edit() does nothing
// and post() stores its other buffered fields along with this one.
bool QueryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() is asked again because setData() can be called directly, without a view checking
    // first.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int fi = fieldIndexOfColumn(index.column());
    if (fi < 0)
        return false;
    try {
        if (m_query->currentRow() != index.row())
            m_query->moveTo(index.row());
        m_query->edit();
        m_query->field(fi).setValue(value);
        m_query->post();
        // No dataChanged is sent here: post() emits rowChanged, which the constructor's connection
        // passes on.
        return true;
    } catch (const DbError &e) {
        emit failed(e.message(), e.sqlState(), e.connectionLost());
        return false;
    }
}

bool QueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query && m_query->isActive() && !m_query->allFetched();
}

void QueryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_query)
        return;
    try {
        m_query->fetchMore();
    } catch (const DbError &e) {
        emit failed(e.message(), e.sqlState(), e.connectionLost());
    }
}

} // namespace talix::db
