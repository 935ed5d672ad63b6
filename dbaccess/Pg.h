#pragma once

// libpq underneath the access layer: the connection is opened through Qt SQL (QPSQL), the
// statements run on its native handle so that parameters are bound out of line, rows can
// be fetched one rowset at a time and errors keep their SQLSTATE.

#include "dbaccess/DbError.h"
#include "dbaccess/Types.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <libpq-fe.h>

#include <vector>

namespace talix::db::pg {

class Result
{
public:
    Result() = default;
    explicit Result(PGresult *r) : m_r(r) {}
    ~Result() { reset(); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    Result(Result &&o) noexcept : m_r(o.m_r) { o.m_r = nullptr; }
    Result &operator=(Result &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_r = o.m_r;
            o.m_r = nullptr;
        }
        return *this;
    }
    void reset(PGresult *r = nullptr)
    {
        if (m_r)
            PQclear(m_r);
        m_r = r;
    }
    PGresult *get() const { return m_r; }
    explicit operator bool() const { return m_r != nullptr; }
    ExecStatusType status() const { return m_r ? PQresultStatus(m_r) : PGRES_FATAL_ERROR; }
    bool failed() const
    {
        const auto s = status();
        return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_SINGLE_TUPLE;
    }

private:
    PGresult *m_r = nullptr;
};

// The error of a failed result (or of the connection when there is no result), in the
// layout the ERP's error routine reads: the server's text, then "(SQLSTATE)" on its own line.
DbError errorOf(PGconn *conn, const PGresult *result);

// Parameter values ready for PQexecParams: text format, binary for blobs.
struct Bound
{
    std::vector<QByteArray> storage;
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
    int count() const { return int(values.size()); }
};

struct BindValue
{
    FieldType type = FieldType::Unknown;
    QVariant value;
};

Bound bind(const QList<BindValue> &params);

FieldType fieldTypeOf(Oid type);
QVariant decode(Oid type, const char *text, int length);

// One row of a result as the server wrote it, in a single block: where each value's text
// ends (the high bit marks a NULL), then the texts one after the other. A list keeps its rows
// so and decodes a value when it is asked for: reading ten thousand rows costs a copy each,
// and a row takes about what its text takes.
QByteArray packRow(const PGresult *result, int row);
struct PackedValue
{
    const char *text = nullptr; // null for NULL
    int length = 0;
};
PackedValue unpack(const QByteArray &packed, int columns, int column);

// Runs a statement synchronously: simple protocol without parameters (several statements
// allowed), extended protocol with them. Throws DbError on failure.
Result exec(PGconn *conn, const QString &sql, const QList<BindValue> &params = {});

// Reads and discards what is left of the current command's results.
void drain(PGconn *conn);

} // namespace talix::db::pg
