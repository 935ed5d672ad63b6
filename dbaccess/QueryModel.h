#pragma once

#include "dbaccess/Export.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace talix::db {

class Query;

struct TALIX_DBACCESS_EXPORT ColumnSpec
{
    QString fieldName;
    QString title;
    int width = -1;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    bool editable = false;
    // The cells' alignment; none: numbers to the right, the rest to the left.
    Qt::Alignment alignment = {};
};

// A table model over a query for grids: rows are fetched from the server as the view scrolls
// (canFetchMore/fetchMore), never all at once.
class TALIX_DBACCESS_EXPORT QueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QueryModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    // The grid's columns; with none set every field of the query is a column.
    void setColumns(const QList<ColumnSpec> &columns);
    const QList<ColumnSpec> &columns() const { return m_columns; }
    // The field a column shows, or -1 while the query is closed or lacks the field.
    int fieldIndexOfColumn(int column) const;
    QString fieldNameOfColumn(int column) const;
    int columnOfField(const QString &fieldName) const;
    // The horizontal alignment of a column's cells.
    Qt::Alignment columnAlignment(int column) const;
    // No cell is editable while read-only, whatever the columns allow: delegates and edit
    // triggers of a view cannot get round it.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    // A fetch or an edit failed inside the view's own call, where nothing may be thrown;
    // `connectionLost` as DbError::connectionLost told it.
    void failed(const QString &message, const QString &sqlState, bool connectionLost);

private:
    void resolveColumns();

    QPointer<Query> m_query;
    QList<ColumnSpec> m_columns;
    QList<int> m_fieldIndexes; // per column
    bool m_allFields = true;
    bool m_readOnly = false;
};

} // namespace talix::db
