#pragma once

#include "dbaccess/Export.h"
#include "dbaccess/Field.h"
#include "dbaccess/Param.h"
#include "dbaccess/Types.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace talix::db {

class ConnectionHandle;
class Database;
class Query;

// The statements that write a cached row back. ":COLUMN" takes the row's new value,
// ":OLD_COLUMN" the value it had when read.
struct TALIX_DBACCESS_EXPORT UpdateSql
{
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
};

// The dataset: a statement kept as lines, its parameters, and the rows it returned, fetched
// from the server one rowset at a time as they are needed.
class TALIX_DBACCESS_EXPORT Query : public QObject
{
    Q_OBJECT

public:
    explicit Query(Database *database, QObject *parent = nullptr);
    ~Query() override;

    Database *database() const { return m_db; }

    // Statement text. Changing it closes the query; parameters whose names remain keep
    // their types and values.
    const QStringList &sql() const { return m_sql; }
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text);
    QString sqlText() const { return m_sql.join(u'\n'); }
    void addLine(const QString &line);
    void clearSql() { setSql({}); }

    int paramCount() const { return int(m_params.size()); }
    Param &paramAt(int index) { return m_params.at(size_t(index)); }
    // Looked up without regard to case; throws DbError naming a parameter that does not exist.
    Param &param(const QString &name);
    Param *findParam(const QString &name);
    QStringList paramNames() const;

    void prepare();
    void unprepare();
    bool isPrepared() const { return !m_preparedName.isEmpty(); }

    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    // Runs a statement that returns no rows; gives the number of rows it affected.
    int execSql();
    int rowsAffected() const { return m_rowsAffected; }

    int rowsetSize() const { return m_rowsetSize; }
    void setRowsetSize(int rows) { m_rowsetSize = qMax(1, rows); }
    int fetchedCount() const { return int(m_rows.size()); }
    bool allFetched() const { return m_allFetched; }
    // Fetches the next rowset; false when there is nothing more.
    bool fetchMore();
    void fetchAll();
    // Rows are still arriving from the server: any other statement on the connection waits
    // until all of them are read.
    bool isStreaming() const { return m_streamOn != nullptr; }
    // Stops the rows still arriving and keeps those already read, so that the connection is
    // free at once; the query then counts as fully fetched. False when nothing was arriving.
    bool stopFetching();

    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(size_t(index)); }
    Field &fieldByName(const QString &name) const;
    Field *findField(const QString &name) const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;

    // Navigation. Reaching past the fetched rows fetches more.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    int recordCount(); // fetches every row
    int currentRow() const { return m_current; }
    // Makes `row` (0-based, fetching as needed) the current row; false when it does not exist.
    bool moveTo(int row);
    // Moves to the first row whose field equals `value` (numbers numerically, texts exactly).
    bool locate(const QString &fieldName, const QVariant &value);

    // A row's stored value without moving the current row (the edit buffer for the row
    // being edited).
    QVariant valueAt(int row, int fieldIndex) const;

    DataSetState state() const { return m_state; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();

    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    void setUpdateObject(const UpdateSql *update) { m_update = update; }
    const UpdateSql *updateObject() const { return m_update; }
    // Changes posted to the cache and not yet committed (a row still being inserted is not).
    bool updatesPending() const;
    // Writes the pending changes with the update statements, all or nothing.
    void applyUpdates();
    // The cache forgets the changes it has applied.
    void commitUpdates();
    // The rows return to what was read; new rows disappear, deleted ones come back.
    void cancelUpdates();
    // The current row takes fresh values from the server, in field order, as if it had just
    // been read: nothing pending, nothing written. Refused while the row is being edited.
    void refreshRecord(const QList<QVariant> &values);

    // Events screens hook into; handlers may throw.
    Event<Query &> beforeOpen;
    Event<Query &> afterOpen;
    Event<Query &> beforeClose;
    Event<Query &> afterScroll;
    Event<Query &> beforePost;
    Event<Query &> afterPost;
    Event<Query &> afterCancel;
    Event<Query &> afterInsert;
    Event<Query &> afterEdit;
    Event<Query &> afterDelete;

signals:
    // For views and data-aware controls; never throw from these.
    void aboutToReset();
    void resetDone();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(talix::db::DataSetState state);

private:
    friend class Field;
    friend class Database;
    friend class ConnectionHandle;
    friend class Session;
    friend class PipelinedWriter;

    enum class RowStatus
    {
        Unmodified,
        Modified,
        Inserted
    };
    // What a row holds once decoded: its values, the values as read, and which blobs changed.
    struct Decoded
    {
        QList<QVariant> values;
        QList<QVariant> original;
        std::vector<bool> blobChanged;
    };
    // A row as read and not changed since is kept as the server's text (pg::packRow) and
    // decoded value by value when asked for; editing it decodes it. Small, so that a list of
    // ten thousand rows touches little fresh memory.
    struct Row
    {
        Row() = default;
        Row(const Row &o) : packed(o.packed), isPacked(o.isPacked), status(o.status)
        {
            if (o.d)
                d = std::make_unique<Decoded>(*o.d);
        }
        Row &operator=(const Row &o)
        {
            if (this != &o)
                *this = Row(o);
            return *this;
        }
        Row(Row &&) noexcept = default;
        Row &operator=(Row &&) noexcept = default;
        ~Row() = default;

        QByteArray packed;
        bool isPacked = false;
        RowStatus status = RowStatus::Unmodified;
        std::unique_ptr<Decoded> d; // when not packed
    };
    struct DeletedRow
    {
        Row row;
        int position;
    };

    void reparse();
    ConnectionHandle &connection();
    void startStream(ConnectionHandle &handle);
    bool fetchRows(int count);
    void fetchRowsQuietly(int count);
    void finishStream();
    void abandonStream();
    void closeForDatabase();
    void buildFields(const void *result);
    void appendRowsOf(const void *result, std::vector<Row> &into);
    void setState(DataSetState state);
    void setCurrent(int row);
    void checkActive(const char *action) const;
    void leaveEditing();
    void insertAt(int position);
    void removeRowAt(int position);
    const Row *rowForRead() const;
    QVariant valueOf(const Row &row, int fieldIndex) const;
    QVariant originalOf(const Row &row, int fieldIndex) const;
    void unpackRow(Row &row) const;
    Row *rowForWrite();
    void applyRow(const QStringList &statement, const Row &row);
    void runSavepointed(const std::function<void()> &work);

    Database *m_db = nullptr;
    QStringList m_sql;
    QString m_positional;
    std::vector<Param> m_params;
    QString m_preparedName;
    ConnectionHandle *m_preparedOn = nullptr;
    int m_preparedGeneration = 0;

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<unsigned int> m_fieldOids;
    bool m_packRows = false;
    std::vector<Row> m_rows;
    std::vector<DeletedRow> m_deleted;
    Row m_buffer;
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_allFetched = true;
    ConnectionHandle *m_streamOn = nullptr;
    int m_rowsetSize = 20;
    int m_rowsAffected = 0;
    DataSetState m_state = DataSetState::Inactive;
    bool m_cachedUpdates = false;
    const UpdateSql *m_update = nullptr;
};

} // namespace talix::db
