/*
 * Runs an SQL statement through libpq and presents its rows as a dataset with a current row.
 * Setting the text rebuilds the parameter list and positional text; open() sends the statement,
 * builds the fields from the first result and reads one rowset, and navigation pulls in further
 * rows on demand. While rows are arriving, the query and the connection handle point at each
 * other, and finishStream() undoes both links. A connection handles one such statement at a time,
 * so reclaim() comes before each new one. Inside a transaction the whole result is read at once,
 * within a savepoint.
 */
#include "dbaccess/Query.h"

#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Pg.h"
#include "dbaccess/Session.h"
#include "dbaccess/SqlParams.h"
#include "dbaccess/Transaction.h"

#include <array>
#include <QLocale>

#include <atomic>
#include <cmath>

using namespace Qt::StringLiterals;

namespace talix::db {

Query::Query(Database *database, QObject *parent) : QObject(parent), m_db(database)
{
    if (m_db)
        m_db->registerDataset(this);
}

Query::~Query()
{
    // close() runs beforeClose handlers and unprepare() talks to the server, so either may throw;
    // an exception leaving a destructor would end the program.
    try {
        close();
        unprepare();
    } catch (...) {
        // nothing to report to from a destructor
    }
    if (m_db)
        m_db->unregisterDataset(this);
}

void Query::setSql(const QStringList &lines)
{
    // The server's prepared statement holds the old text, and isPrepared() makes open() and
    // execSql() send it by name, so it has to go before the text changes.
    close();
    unprepare();
    m_sql = lines;
    reparse();
}

void Query::setSqlText(const QString &text)
{
    setSql(text.split(u'\n'));
}

void Query::addLine(const QString &line)
{
    QStringList lines = m_sql;
    lines.append(line);
    setSql(lines);
}

// The new list is built aside because findParam() still searches the old m_params for types and
// values to carry over. The final move replaces every Param, so references obtained earlier from
// param() or paramAt() are no longer valid.
void Query::reparse()
{
    const ParsedSql parsed = parseSqlParams(sqlText());
    m_positional = parsed.text;
    std::vector<Param> params;
    params.reserve(size_t(parsed.names.size()));
    for (const QString &name : parsed.names) {
        Param p(name);
        if (const Param *old = findParam(name)) {
            // the spelling of the new text, the type and value the parameter had
            p.setDataType(old->dataType());
            // A null old value is not copied; the new parameter then keeps only the type.
            if (!old->isNull())
                p.setValue(old->value());
        }
        params.push_back(std::move(p));
    }
    m_params = std::move(params);
}

Param &Query::param(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw DbError(u"Parâmetro '%1' não encontrado na consulta"_s.arg(name));
}

Param *Query::findParam(const QString &name)
{
    for (Param &p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QStringList Query::paramNames() const
{
    QStringList names;
    for (const Param &p : m_params)
        names.append(p.name());
    return names;
}

// ensureAlive() comes before the generation test because it may replace the session. Prepared at
// generation 1 and now at 2, the statement no longer exists on the server, so its name is simply
// forgotten and no DEALLOCATE is sent.
ConnectionHandle &Query::connection()
{
    if (!m_db)
        throw DbError(u"A consulta não está ligada a nenhuma conexão"_s);
    m_db->ensureConnected();
    ConnectionHandle &h = m_db->connection();
    h.ensureAlive();
    // a statement prepared on a server session that has since been replaced is gone with it
    if (m_preparedOn == &h && m_preparedGeneration != h.generation()) {
        m_preparedName.clear();
        m_preparedOn = nullptr;
    }
    return h;
}

namespace {

// Shared by all queries in the process, so two queries on one session cannot pick the same
// statement name, which the server would refuse.
std::atomic<int> g_statementSerial{0};

// Keeps the order of m_params, since a value is matched to its placeholder by position alone.
QList<pg::BindValue> bindValuesOf(const std::vector<Param> &params)
{
    QList<pg::BindValue> out;
    out.reserve(qsizetype(params.size()));
    for (const Param &p : params)
        out.append({p.dataType(), p.value()});
    return out;
}

} // namespace

// If work() throws, commit() is not reached and the Transaction is destroyed during unwinding; the
// exception goes on to the caller.
void Query::runSavepointed(const std::function<void()> &work)
{
    // Inside a transaction a failed statement would abort the whole transaction: keep the
    // failure to the statement, as the ERP's code expects of its server.
    Transaction statement(*m_db);
    work();
    statement.commit();
}

void Query::prepare()
{
    ConnectionHandle &h = connection();
    if (isPrepared() && m_preparedOn == &h)
        return;
    unprepare();
    h.reclaim(this);
    const QString name = u"talix_stmt_%1"_s.arg(++g_statementSerial);
    std::vector<Oid> types;
    // Type 0 leaves the server to infer the parameter's type from the statement; only blobs are
    // declared, as bytea (17).
    for (const Param &p : m_params)
        types.push_back(p.dataType() == FieldType::Blob ? 17 : 0);
    auto work = [&] {
        pg::Result r(PQprepare(h.native(), name.toUtf8().constData(),
                               m_positional.toUtf8().constData(), int(types.size()), types.data()));
        if (!r || r.failed())
            throw pg::errorOf(h.native(), r.get());
    };
    if (h.inTransaction())
        runSavepointed(work);
    else
        work();
    // Recorded only after the server accepted the statement, so a failed prepare leaves the query
    // unprepared and still usable with its plain text.
    m_preparedName = name;
    m_preparedOn = &h;
    m_preparedGeneration = h.generation();
}

void Query::unprepare()
{
    if (!isPrepared())
        return;
    const QString name = m_preparedName;
    ConnectionHandle *h = m_preparedOn;
    // Cleared before the server is contacted, so the query counts as unprepared even if the
    // DEALLOCATE throws.
    m_preparedName.clear();
    m_preparedOn = nullptr;
    // The ownership test must stay first: the handle may have been destroyed since, and owns()
    // only needs the pointer, while the later tests dereference it.
    if (h && Session::instance().owns(h) && h->isOpen() && !(h->inTransaction())) {
        h->reclaim(this);
        pg::exec(h->native(), u"DEALLOCATE "_s + name);
    }
}

// Must run before appendRowsOf(), which relies on the field types, the OIDs and m_packRows. The
// Field objects of an earlier opening are destroyed here, so pointers to them do not survive a
// reopening.
void Query::buildFields(const void *resultPtr)
{
    const auto *result = static_cast<const PGresult *>(resultPtr);
    m_fields.clear();
    const int n = PQnfields(result);
    m_fields.reserve(size_t(n));
    m_fieldOids.clear();
    // a blob's text is twice its size and slow to decode: rows that carry one are decoded
    // once, as they arrive
    m_packRows = true;
    for (int i = 0; i < n; ++i) {
        const Oid oid = PQftype(result, i);
        m_fieldOids.push_back(oid);
        m_fields.push_back(std::make_unique<Field>(this, i, QString::fromUtf8(PQfname(result, i)),
                                                   pg::fieldTypeOf(oid)));
        if (m_fields.back()->type() == FieldType::Blob)
            m_packRows = false;
    }
}

// Emits no signals and takes the target list from the caller, so fetchRows() can collect a batch
// before announcing it. The result that closes a single-row stream has no tuples and adds nothing.
void Query::appendRowsOf(const void *resultPtr, std::vector<Row> &into)
{
    const auto *result = static_cast<const PGresult *>(resultPtr);
    const int rows = PQntuples(result);
    const int cols = int(m_fields.size());
    for (int r = 0; r < rows; ++r) {
        Row row;
        if (m_packRows) {
            row.packed = pg::packRow(result, r);
            row.isPacked = true;
            into.push_back(std::move(row));
            continue;
        }
        row.d = std::make_unique<Decoded>();
        QList<QVariant> &values = row.d->values;
        values.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            values.append(PQgetisnull(result, r, c)
                              ? nullOf(m_fields[size_t(c)]->type())
                              : pg::decode(m_fieldOids[size_t(c)], PQgetvalue(result, r, c),
                                           PQgetlength(result, r, c)));
        }
        // The values as read are kept beside the current ones, so that a later change can still be
        // compared with them or refer to them.
        row.d->original = values;
        row.d->blobChanged.assign(size_t(cols), false);
        into.push_back(std::move(row));
    }
}

void Query::startStream(ConnectionHandle &h)
{
    PGconn *conn = h.native();
    const pg::Bound b = pg::bind(bindValuesOf(m_params));
    int sent = 0;
    if (isPrepared())
        sent = PQsendQueryPrepared(conn, m_preparedName.toUtf8().constData(), b.count(),
                                   b.values.data(), b.lengths.data(), b.formats.data(), 0);
    else
        // always the extended protocol, even without parameters: it runs exactly one
        // statement, so text that reaches a query's condition cannot append another
        sent = PQsendQueryParams(conn, m_positional.toUtf8().constData(), b.count(), b.types.data(),
                                 b.values.data(), b.lengths.data(), b.formats.data(), 0);
    if (!sent)
        throw pg::errorOf(conn, nullptr);
    // libpq accepts this only right after a successful send and before the first PQgetResult();
    // otherwise the whole result would be gathered in memory first.
    PQsetSingleRowMode(conn);
    m_streamOn = &h;
    h.m_streaming = this;
    m_allFetched = false;

    // The first result describes the columns even when there are no rows: an empty set arrives
    // directly as PGRES_TUPLES_OK, so the fields exist and the stream ends at once.
    pg::Result first(PQgetResult(conn));
    switch (first.status()) {
    case PGRES_SINGLE_TUPLE:
    case PGRES_TUPLES_OK:
        buildFields(first.get());
        appendRowsOf(first.get(), m_rows);
        if (first.status() == PGRES_TUPLES_OK)
            finishStream();
        break;
    case PGRES_COMMAND_OK:
        finishStream();
        throw DbError(u"A instrução não retorna linhas: use a execução de comandos"_s);
    default: {
        // The error is captured before finishStream(), because draining the connection can replace
        // its error message.
        DbError e = pg::errorOf(conn, first.get());
        first.reset();
        finishStream();
        throw e;
    }
    }
}

// Returns true only if rows were added. With 20 rows held and 5 left, a request for 20 reads those
// 5, meets the closing result and announces rows 20 to 24. If exactly 20 are left, the loop stops
// before the closing result, so m_allFetched turns true only on the next call, which returns
// false.
bool Query::fetchRows(int count)
{
    if (m_allFetched || !m_streamOn)
        return false;
    PGconn *conn = m_streamOn->native();
    std::vector<Row> batch;
    batch.reserve(size_t(count));
    while (int(batch.size()) < count && !m_allFetched) {
        pg::Result r(PQgetResult(conn));
        if (!r) {
            finishStream();
            break;
        }
        const auto status = r.status();
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            appendRowsOf(r.get(), batch);
            if (status == PGRES_TUPLES_OK)
                finishStream();
        } else {
            DbError e = pg::errorOf(conn, r.get());
            r.reset();
            finishStream();
            // Rows that arrived before the failure are kept and announced, then the error is
            // thrown.
            if (!batch.empty()) {
                const int firstRow = int(m_rows.size());
                emit rowsAboutToBeInserted(firstRow, firstRow + int(batch.size()) - 1);
                for (Row &row : batch)
                    m_rows.push_back(std::move(row));
                emit rowsInserted(firstRow, int(m_rows.size()) - 1);
            }
            throw e;
        }
    }
    if (batch.empty())
        return false;
    const int firstRow = int(m_rows.size());
    // Views must hear the final range before m_rows changes, which is why the rows waited in a
    // separate batch.
    emit rowsAboutToBeInserted(firstRow, firstRow + int(batch.size()) - 1);
    for (Row &row : batch)
        m_rows.push_back(std::move(row));
    emit rowsInserted(firstRow, int(m_rows.size()) - 1);
    return true;
}

void Query::finishStream()
{
    m_allFetched = true;
    if (!m_streamOn)
        return;
    // libpq refuses a new command until the results of the last one have been read to the end.
    pg::drain(m_streamOn->native());
    if (m_streamOn->m_streaming == this)
        m_streamOn->m_streaming = nullptr;
    m_streamOn = nullptr;
}

bool Query::stopFetching()
{
    if (!m_streamOn)
        return false;
    abandonStream();
    return true;
}

void Query::abandonStream()
{
    if (!m_streamOn) {
        m_allFetched = true;
        return;
    }
    // Ask the server to stop sending rows nobody will read, then clear what arrived.
    PGconn *conn = m_streamOn->native();
    // The cancel is only a request: if it arrives too late or fails, finishStream() still reads
    // off whatever the server sends.
    if (PGcancel *cancel = PQgetCancel(conn)) {
        std::array<char, 256> err{};
        PQcancel(cancel, err.data(), int(err.size()));
        PQfreeCancel(cancel);
    }
    finishStream();
}

bool Query::fetchMore()
{
    return fetchRows(m_rowsetSize);
}

void Query::fetchAll()
{
    // Each batch gives one pair of row signals: 2500 remaining rows arrive as 1000, 1000 and 500,
    // and the fourth call returns false.
    while (fetchRows(1000)) {
    }
}

void Query::open()
{
    if (isActive())
        return;
    // Handlers run before the parameters are bound, so they can still set values; one that throws
    // leaves the query closed.
    beforeOpen(*this);
    ConnectionHandle &h = connection();
    h.reclaim(this);
    emit aboutToReset();
    m_rows.clear();
    m_deleted.clear();
    try {
        if (h.inTransaction()) {
            runSavepointed([&] {
                startStream(h);
                // Everything is read before the savepoint is released, because that needs a
                // command of its own on the same connection.
                fetchAll();
            });
        } else {
            startStream(h);
            // startStream() has stored at most one row by now; with a rowset of 20 and one row
            // stored, 19 more are requested.
            if (int(m_rows.size()) < m_rowsetSize)
                fetchRowsQuietly(m_rowsetSize - int(m_rows.size()));
        }
    } catch (...) {
        m_rows.clear();
        m_fields.clear();
        emit resetDone();
        throw;
    }
    // The state changes only once the rows are in, so a failure above leaves the query inactive.
    // An exception from afterOpen or afterScroll, however, leaves it open.
    m_state = DataSetState::Browse;
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit resetDone();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
    afterOpen(*this);
    afterScroll(*this);
}

void Query::fetchRowsQuietly(int count)
{
    // during open the views are being reset anyway: no row signals
    const QSignalBlocker block(this);
    fetchRows(count);
}

// Nothing is posted: an edit in progress and changes still in the cache are dropped. A beforeClose
// handler that throws keeps the query open, as nothing has been touched yet.
void Query::close()
{
    if (!isActive()) {
        abandonStream();
        return;
    }
    beforeClose(*this);
    emit aboutToReset();
    abandonStream();
    m_rows.clear();
    m_deleted.clear();
    m_fields.clear();
    m_fieldOids.clear();
    m_buffer = Row();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = DataSetState::Inactive;
    emit resetDone();
    emit stateChanged(m_state);
}

void Query::closeForDatabase()
{
    // Outside the try block, so an exception from a beforeClose handler reaches the caller.
    close();
    try {
        unprepare();
    } catch (const DbError &) {
        // the connection is going away; the prepared statement goes with it
    }
}

int Query::execSql()
{
    ConnectionHandle &h = connection();
    h.reclaim(this);
    auto work = [&] {
        pg::Result r;
        if (isPrepared()) {
            const pg::Bound b = pg::bind(bindValuesOf(m_params));
            r.reset(PQexecPrepared(h.native(), m_preparedName.toUtf8().constData(), b.count(),
                                   b.values.data(), b.lengths.data(), b.formats.data(), 0));
            if (!r || r.failed())
                throw pg::errorOf(h.native(), r.get());
        } else {
            r = pg::exec(h.native(), m_positional, bindValuesOf(m_params));
        }
        // The server's count arrives as text, such as "3"; a command that reports no count gives
        // 0.
        m_rowsAffected = QByteArray(PQcmdTuples(r.get())).toInt();
    };
    // Reset first, so that a failed statement does not leave the count of an earlier one.
    m_rowsAffected = 0;
    if (h.inTransaction())
        runSavepointed(work);
    else
        work();
    return m_rowsAffected;
}

Field &Query::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DbError(u"Campo '%1' não encontrado"_s.arg(name));
}

// Ignores case and returns the first match, so of two result columns with the same name only the
// left one is found by name.
Field *Query::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

int Query::fieldIndex(const QString &name) const
{
    const Field *f = findField(name);
    return f ? f->index() : -1;
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names.append(f->name());
    return names;
}

void Query::checkActive(const char *action) const
{
    if (!isActive())
        throw DbError(
            u"Operação não permitida com a consulta fechada (%1)"_s.arg(QLatin1StringView(action)));
}

// Slots of currentRowChanged run before the navigation methods have finished setting m_bof and
// m_eof; afterScroll handlers see the final flags.
void Query::setCurrent(int row)
{
    if (m_current == row)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

// Called before the current row moves, because the edit buffer stands for the row at m_current. If
// post() throws, the move does not happen.
void Query::leaveEditing()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        post();
}

void Query::first()
{
    checkActive("first");
    leaveEditing();
    if (m_rows.empty())
        fetchMore();
    setCurrent(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
    afterScroll(*this);
}

// At the end the current row stays on the last one and only m_eof changes: with 3 rows and
// m_current 2, a failed fetchMore() leaves m_current at 2 and afterScroll is not called.
void Query::next()
{
    checkActive("next");
    leaveEditing();
    m_bof = false;
    if (m_current + 1 < int(m_rows.size()) || fetchMore()) {
        setCurrent(m_current + 1);
        m_eof = false;
        afterScroll(*this);
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    checkActive("prior");
    leaveEditing();
    m_eof = false;
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_bof = false;
        afterScroll(*this);
    } else {
        m_bof = true;
    }
}

void Query::last()
{
    checkActive("last");
    leaveEditing();
    fetchAll();
    // With no rows this gives -1, the value for no current row.
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
    afterScroll(*this);
}

bool Query::isEmpty() const
{
    if (!isActive())
        return true;
    if (m_rows.empty() && !m_allFetched)
        const_cast<Query *>(this)->fetchMore();
    return m_rows.empty();
}

int Query::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return int(m_rows.size());
}

// The target is checked before leaveEditing(), so a row that does not exist leaves an edit in
// progress unposted, though all rows have been fetched by then. With 20 rows held and a rowset of
// 20, row 45 takes two fetches if enough rows remain.
bool Query::moveTo(int row)
{
    checkActive("moveTo");
    if (row < 0)
        return false;
    while (row >= int(m_rows.size()) && fetchMore()) {
    }
    if (row >= int(m_rows.size()))
        return false;
    leaveEditing();
    setCurrent(row);
    m_bof = row == 0;
    m_eof = false;
    afterScroll(*this);
    return true;
}

namespace {
// Two nulls are equal and a null never equals a value. A value that cannot be converted to the
// field's type counts as different rather than as an error.
bool sameValue(const QVariant &a, const QVariant &b, FieldType type)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    try {
        if (type == FieldType::Float)
            return coerce(a, type).toDouble() == coerce(b, type).toDouble();
        return coerce(a, type) == coerce(b, type);
    } catch (const DbError &) {
        return false;
    }
}
} // namespace

// Searches from row 0, not from the current row, and fetches as it goes. Without a match the whole
// result has been read, but the current row and any edit stay as they were.
bool Query::locate(const QString &fieldName, const QVariant &value)
{
    checkActive("locate");
    const Field &f = fieldByName(fieldName);
    for (int row = 0;; ++row) {
        if (row >= int(m_rows.size()) && !fetchMore())
            return false;
        if (sameValue(valueAt(row, f.index()), value, f.type())) {
            leaveEditing();
            setCurrent(row);
            m_bof = row == 0;
            m_eof = false;
            afterScroll(*this);
            return true;
        }
    }
}

QVariant Query::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    if (row == m_current && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return valueOf(m_buffer, fieldIndex);
    return valueOf(m_rows.at(size_t(row)), fieldIndex);
}

// A packed value is decoded again on each call, so callers that need it repeatedly should keep the
// result. SQL NULL comes back as a null of the field's type, an index out of range as an invalid
// QVariant.
QVariant Query::valueOf(const Row &row, int fieldIndex) const
{
    if (!row.isPacked)
        return row.d ? row.d->values.value(fieldIndex) : QVariant();
    if (fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return {};
    const pg::PackedValue v = pg::unpack(row.packed, int(m_fields.size()), fieldIndex);
    return v.text ? pg::decode(m_fieldOids[size_t(fieldIndex)], v.text, v.length)
                  : nullOf(m_fields[size_t(fieldIndex)]->type());
}

QVariant Query::originalOf(const Row &row, int fieldIndex) const
{
    // Editing unpacks a row, so one still packed has no changes and its current value is the
    // original.
    if (row.isPacked)
        return valueOf(row, fieldIndex);
    return row.d ? row.d->original.value(fieldIndex) : QVariant();
}

void Query::unpackRow(Row &row) const
{
    if (!row.isPacked)
        return;
    const int cols = int(m_fields.size());
    auto decoded = std::make_unique<Decoded>();
    decoded->values.reserve(cols);
    for (int c = 0; c < cols; ++c)
        decoded->values.append(valueOf(row, c));
    decoded->original = decoded->values;
    decoded->blobChanged.assign(size_t(cols), false);
    // Replaced only after the loop, since valueOf() reads from the packed text for as long as
    // isPacked is set.
    row.d = std::move(decoded);
    row.packed = QByteArray();
    row.isPacked = false;
}

// The pointer into m_rows lasts only until rows are added or removed, as the vector may move them;
// null means there is no current row.
const Query::Row *Query::rowForRead() const
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return &m_buffer;
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return nullptr;
    return &m_rows.at(size_t(m_current));
}

// Writes go to the edit buffer, never straight into m_rows.
Query::Row *Query::rowForWrite()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(u"A consulta não está em modo de edição ou inclusão"_s);
    return &m_buffer;
}

} // namespace talix::db
