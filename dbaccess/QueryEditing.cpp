// The editing half of Query: row states, posting, and cached updates written back through
// the UpdateSql statements.
#include "dbaccess/Query.h"

#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Pg.h"
#include "dbaccess/Session.h"
#include "dbaccess/SqlParams.h"
#include "dbaccess/Transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace talix::db {

void Query::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// The edited values live in m_buffer, a copy of the current row, until post() stores them; the row
// in m_rows stays as it was, so cancel() has nothing to undo there. A row already in edit or
// insert is left as it is.
void Query::edit()
{
    checkActive("edit");
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_current < 0)
        throw DbError(u"Não há registro para alterar"_s);
    if (!m_cachedUpdates && !m_update)
        throw DbError(u"Esta consulta é somente leitura"_s);
    m_buffer = m_rows.at(size_t(m_current));
    // Only the copy is unpacked here; post() unpacks the stored row itself, so a cancelled edit
    // leaves that one packed.
    unpackRow(m_buffer);
    // The flags start false so that post() merges in only what this edit changed.
    m_buffer.d->blobChanged.assign(m_fields.size(), false);
    setState(DataSetState::Edit);
    afterEdit(*this);
}

// Puts a row of nulls into m_rows and the same row into m_buffer. `position` may equal the number
// of rows, which adds at the end. The callers end any open edit first.
void Query::insertAt(int position)
{
    if (!m_cachedUpdates && !m_update)
        throw DbError(u"Esta consulta é somente leitura"_s);
    Row row;
    row.d = std::make_unique<Decoded>();
    for (const auto &f : m_fields) {
        row.d->values.append(nullOf(f->type()));
    }
    row.d->original = row.d->values;
    row.status = RowStatus::Inserted;
    row.d->blobChanged.assign(m_fields.size(), false);
    // The two signals must enclose the change to m_rows: QueryModel turns them into
    // beginInsertRows() and endInsertRows().
    emit rowsAboutToBeInserted(position, position);
    m_rows.insert(m_rows.begin() + position, row);
    emit rowsInserted(position, position);
    m_buffer = row;
    // insert() passes the current position itself, so without this the cursor number would not
    // change and the new row would go unnoticed.
    m_current = -1;
    setCurrent(position);
    m_bof = m_eof = false;
    setState(DataSetState::Insert);
    afterInsert(*this);
}

void Query::insert()
{
    checkActive("insert");
    leaveEditing();
    insertAt(m_current < 0 ? 0 : m_current);
}

// fetchAll() comes before size() is read: the row must go after the whole result, not after the
// rows fetched so far.
void Query::append()
{
    checkActive("append");
    leaveEditing();
    fetchAll();
    insertAt(int(m_rows.size()));
}

// Without cached updates the server is written first and the stored row changes only once
// applyRow() returns, so an error leaves the state and m_buffer as they were and the user can
// correct and post again.
void Query::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    beforePost(*this);
    Row &row = m_rows.at(size_t(m_current));
    unpackRow(row);
    const bool inserting = m_state == DataSetState::Insert;
    if (!m_cachedUpdates) {
        Row applied = m_buffer;
        // An edit takes its old values from the stored row: with X read as 1 and edited to 2,
        // :OLD_X binds 1 and :X binds 2. An insert keeps its own nulls.
        applied.d->original = inserting ? applied.d->original : row.d->original;
        applyRow(inserting ? m_update->insertSql : m_update->modifySql, applied);
        row.d->values = m_buffer.d->values;
        // The next edit must look for what the server now holds, so the values just written become
        // the old ones.
        row.d->original = m_buffer.d->values;
        row.status = RowStatus::Unmodified;
    } else {
        // `original` is left alone here: after posting 1 to 2 and then 2 to 3, applyUpdates()
        // still sends 1 as the old value, which is what the server has.
        row.d->values = m_buffer.d->values;
        std::vector<bool> &changed = row.d->blobChanged;
        const std::vector<bool> &editChanged = m_buffer.d->blobChanged;
        for (size_t i = 0; i < changed.size() && i < editChanged.size(); ++i)
            changed[i] = changed[i] || editChanged[i];
        // A new row posted again stays Inserted, otherwise applyUpdates() would run modifySql for
        // a row the server does not have.
        if (row.status != RowStatus::Inserted)
            row.status = RowStatus::Modified;
    }
    setState(DataSetState::Browse);
    emit rowChanged(m_current);
    afterPost(*this);
}

// The cursor stays at the same number, now the following row, or moves to the new last one: of 5
// rows, removing 1 leaves it at 1 and removing 4 gives min(4, 3) = 3. An emptied list gives -1.
void Query::removeRowAt(int position)
{
    emit rowsAboutToBeRemoved(position, position);
    m_rows.erase(m_rows.begin() + position);
    emit rowsRemoved(position, position);
    const int current = m_rows.empty() ? -1 : qMin(position, int(m_rows.size()) - 1);
    m_current = -2; // force the notification: the row under the cursor changed
    setCurrent(current);
    m_eof = m_rows.empty();
    m_bof = current <= 0;
}

// An edit only needs the row redrawn, while an insert takes its row out of m_rows again. In any
// other state neither the buffer nor afterCancel is touched.
void Query::cancel()
{
    if (m_state == DataSetState::Edit) {
        setState(DataSetState::Browse);
        emit rowChanged(m_current);
    } else if (m_state == DataSetState::Insert) {
        setState(DataSetState::Browse);
        removeRowAt(m_current);
    } else {
        return;
    }
    m_buffer = Row();
    afterCancel(*this);
}

void Query::deleteRecord()
{
    checkActive("delete");
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    if (m_current < 0)
        throw DbError(u"Não há registro para excluir"_s);
    Row &row = m_rows.at(size_t(m_current));
    // applyRow() and cancelUpdates() read the decoded values, so the row must be unpacked before
    // it is sent or kept.
    unpackRow(row);
    if (!m_cachedUpdates) {
        if (!m_update)
            throw DbError(u"Esta consulta é somente leitura"_s);
        applyRow(m_update->deleteSql, row);
    } else if (row.status != RowStatus::Inserted) {
        // The position is the one at the moment of deletion, with earlier deletions already taken
        // out. A row that was only Inserted is not kept, since the server never had it.
        m_deleted.push_back({row, m_current});
    }
    removeRowAt(m_current);
    afterDelete(*this);
    afterScroll(*this);
}

// Switching off with changes pending would strand them, because applyUpdates() refuses to run
// outside this mode.
void Query::setCachedUpdates(bool on)
{
    if (!on && updatesPending())
        throw DbError(u"Há alterações pendentes que não foram gravadas"_s);
    m_cachedUpdates = on;
}

bool Query::updatesPending() const
{
    if (!m_deleted.empty())
        return true;
    // a row still being inserted is not in the cache until it is posted
    const int inserting = m_state == DataSetState::Insert ? m_current : -1;
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (i != inserting && m_rows.at(size_t(i)).status != RowStatus::Unmodified)
            return true;
    return false;
}

// Binds each parameter to the field of its name. :OLD_ID binds the original value of ID; if there
// is no field ID but one called OLD_ID, it binds the current value of that field.
void Query::applyRow(const QStringList &statement, const Row &row)
{
    if (statement.isEmpty() || statement.join(QString()).trimmed().isEmpty())
        throw DbError(u"Falta o comando de atualização para gravar o registro"_s);
    // Joining with line breaks keeps a `--` comment on one line from swallowing the next.
    const ParsedSql parsed = parseSqlParams(statement.join(u'\n'));
    QList<pg::BindValue> binds;
    for (const QString &name : parsed.names) {
        const bool old = name.startsWith(u"OLD_"_s, Qt::CaseInsensitive);
        const Field *f = old ? findField(name.mid(4)) : nullptr;
        if (!f)
            f = findField(name);
        if (!f)
            throw DbError(
                u"Parâmetro '%1' do comando de atualização não corresponde a nenhum campo"_s.arg(
                    name));
        const bool useOld = old && f->name().compare(name, Qt::CaseInsensitive) != 0;
        binds.append({f->type(), (useOld ? row.d->original : row.d->values).at(f->index())});
    }
    ConnectionHandle &h = connection();
    // Another query still streaming on this connection is read to its end first, as libpq takes no
    // new command until then.
    h.reclaim(this);
    const pg::Result r = pg::exec(h.native(), parsed.text, binds);
    // a change that lands nowhere is not saved: the row was changed or deleted meanwhile
    if (QByteArray(PQcmdTuples(r.get())).toInt() == 0)
        throw RowNotAppliedError(
            u"O registro não foi gravado: outro usuário o alterou ou excluiu depois de lido"_s);
}

// Sends the cache in one transaction but leaves statuses and m_deleted unchanged; commitUpdates()
// clears them afterwards. If a statement fails, commit() is not reached and the whole cache is
// still there for another try.
void Query::applyUpdates()
{
    if (!m_cachedUpdates)
        throw DbError(u"A consulta não guarda alterações em cache"_s);
    leaveEditing();
    if (!updatesPending())
        return;
    if (!m_update)
        throw DbError(u"A consulta não tem comandos de atualização"_s);
    ConnectionHandle &h = connection();
    h.reclaim(this);
    Transaction apply(*m_db);
    // Deletions go first so that a new row may reuse the key of a deleted one.
    for (const DeletedRow &d : m_deleted)
        applyRow(m_update->deleteSql, d.row);
    for (const Row &r : m_rows) {
        if (r.status == RowStatus::Modified)
            applyRow(m_update->modifySql, r);
        else if (r.status == RowStatus::Inserted)
            applyRow(m_update->insertSql, r);
    }
    apply.commit();
}

// Sends nothing. It makes the current values the old ones, after which cancelUpdates() can no
// longer bring back earlier values or deleted rows.
void Query::commitUpdates()
{
    for (Row &r : m_rows) {
        if (r.isPacked)
            continue; // as read: nothing was changed
        r.d->original = r.d->values;
        r.status = RowStatus::Unmodified;
        std::fill(r.d->blobChanged.begin(), r.d->blobChanged.end(), false);
    }
    m_deleted.clear();
}

void Query::refreshRecord(const QList<QVariant> &values)
{
    checkActive("refreshRecord");
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        throw DbError(u"A linha está em edição: grave ou cancele antes de atualizá-la"_s);
    if (m_current < 0)
        return;
    Row &row = m_rows.at(size_t(m_current));
    if (row.status != RowStatus::Unmodified)
        throw DbError(u"A linha tem alterações ainda não gravadas: grave-as antes de relê-la"_s);
    unpackRow(row);
    // Values are matched by field order; with fewer values than fields the remaining fields keep
    // theirs, and extra values are ignored.
    for (int i = 0; i < int(m_fields.size()) && i < values.size(); ++i)
        row.d->values[i] = coerce(values.at(i), m_fields[size_t(i)]->type());
    row.d->original = row.d->values;
    row.status = RowStatus::Unmodified;
    std::fill(row.d->blobChanged.begin(), row.d->blobChanged.end(), false);
    emit rowChanged(m_current);
}

// Rebuilds the list from the old values: new rows are dropped, changed ones restored and deleted
// ones put back, announced as one reset.
void Query::cancelUpdates()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        cancel();
    if (!updatesPending())
        return;
    emit aboutToReset();
    std::vector<Row> rows;
    rows.reserve(m_rows.size() + m_deleted.size());
    for (Row &r : m_rows) {
        if (r.status == RowStatus::Inserted)
            continue;
        if (r.isPacked) {
            rows.push_back(std::move(r));
            continue;
        }
        r.d->values = r.d->original;
        r.status = RowStatus::Unmodified;
        std::fill(r.d->blobChanged.begin(), r.d->blobChanged.end(), false);
        rows.push_back(std::move(r));
    }
    // Deleted rows go back where they were, the last deletion undone first.
    std::for_each(m_deleted.rbegin(), m_deleted.rend(), [&rows](DeletedRow &deleted) {
        // From A B C, deleting B and then C records position 1 twice; undoing C first gives A C,
        // then A B C. The bound is for dropped new rows, which can leave the list shorter than the
        // recorded position.
        const auto pos = size_t(qBound(0, deleted.position, int(rows.size())));
        deleted.row.d->values = deleted.row.d->original;
        deleted.row.status = RowStatus::Unmodified;
        rows.insert(rows.begin() + qsizetype(pos), deleted.row);
    });
    m_deleted.clear();
    m_rows = std::move(rows);
    m_current = m_rows.empty() ? -1 : qBound(0, m_current, int(m_rows.size()) - 1);
    emit resetDone();
    // m_current was set without setCurrent(), so the change is announced here.
    emit currentRowChanged(m_current);
}

} // namespace talix::db
