/*
 * Carries statements and values between Qt types and libpq. exec() turns parameters into libpq's
 * arrays with bind(), runs the statement and throws what errorOf() builds on failure. Reading a
 * row takes three steps: packRow() copies it into one block, unpack() locates a column's text
 * there, and decode() converts that text by the column's type. Dates and timestamps are read by
 * character position, with a slower parser behind for timestamps of another shape.
 */
#include "dbaccess/Pg.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

namespace talix::db::pg {

namespace {
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
              kMoney = 790;
} // namespace

DbError errorOf(PGconn *conn, const PGresult *result)
{
    QString text;
    QString state;
    if (result) {
        text = QString::fromUtf8(PQresultErrorMessage(result));
        // PQresultErrorField gives null when the result has no SQLSTATE; the string is then empty
        // and the suffix below is left out.
        state = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    }
    if (text.trimmed().isEmpty() && conn)
        text = QString::fromUtf8(PQerrorMessage(conn));
    text = text.trimmed();
    if (text.isEmpty())
        text = u"Erro desconhecido do servidor de banco de dados"_s;
    if (!state.isEmpty())
        text += u"\n("_s + state + u')';
    // The last argument is true only when there is a connection and libpq reports it as bad.
    return DbError(text, state, conn && PQstatus(conn) == CONNECTION_BAD);
}

Bound bind(const QList<BindValue> &params)
{
    Bound b;
    const auto n = size_t(params.size());
    // Sized once before the loop, because values keeps pointers into these byte arrays. The
    // storage must stay alive and unchanged for as long as the pointers are used.
    b.storage.resize(n);
    b.values.assign(n, nullptr);
    b.lengths.assign(n, 0);
    b.formats.assign(n, 0);
    // Type 0 leaves it to the server to infer the parameter's type from the statement.
    b.types.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const BindValue &p = params.at(qsizetype(i));
        const FieldType type = p.type == FieldType::Unknown ? typeOf(p.value) : p.type;
        // Done before the null check, so that a null blob is still declared as bytea.
        if (type == FieldType::Blob) {
            b.types[i] = kBytea;
            b.formats[i] = 1;
        }
        const QVariant v = coerce(p.value, type);
        // The pointer stays null, which is how libpq is told of an SQL NULL. An empty text has a
        // non-null pointer and length 0, so the two remain distinct.
        if (!v.isValid() || v.isNull())
            continue;
        QByteArray &bytes = b.storage[i];
        switch (type) {
        case FieldType::Float:
            // The shortest text that reads back as the same double.
            bytes = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
            break;
        case FieldType::Boolean:
            bytes = v.toBool() ? "true" : "false";
            break;
        case FieldType::Date:
            bytes = v.toDate().toString(Qt::ISODate).toLatin1();
            break;
        case FieldType::DateTime:
            // Sent as plain clock time with milliseconds and no zone.
            bytes = v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s).toLatin1();
            break;
        case FieldType::Blob:
            bytes = v.toByteArray();
            break;
        case FieldType::String:
        case FieldType::Unknown:
            bytes = v.toString().toUtf8();
            break;
        }
        b.values[i] = bytes.constData();
        b.lengths[i] = int(bytes.size());
    }
    return b;
}

FieldType fieldTypeOf(Oid type)
{
    // Every number type listed maps to Float, so decode() gives a double for integers too. A type
    // not listed here is handed over as text.
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kNumeric:
    case kMoney:
        return FieldType::Float;
    case kBool:
        return FieldType::Boolean;
    case kDate:
        return FieldType::Date;
    case kTimestamp:
    case kTimestampTz:
        return FieldType::DateTime;
    case kBytea:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

namespace {

QByteArray unescapeBytea(const char *text, int length)
{
    // The hex form: \x4142 gives the bytes AB. fromRawData only wraps the text, which is enough
    // because fromHex builds its own array.
    if (length >= 2 && text[0] == '\\' && text[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(text + 2, length - 2));
    size_t n = 0;
    unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &n);
    QByteArray out(reinterpret_cast<const char *>(raw), qsizetype(n));
    // The buffer was allocated by libpq, so it is copied first and then released with libpq's own
    // function.
    PQfreemem(raw);
    return out;
}

// Digits at a fixed place of the server's text; -1 when one of them is not a digit.
int fixedNumber(const char *text, int digits)
{
    int n = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The server's own "yyyy-MM-dd" read by position. Invalid when the text has another shape
// (a year past 9999, a BC date, infinity).
QDate fixedDate(const char *text, int length)
{
    // The length is tested first: texts from unpack() lie back to back without a terminator, so
    // nothing past length may be read.
    if (length != 10 || text[4] != '-' || text[7] != '-')
        return {};
    const int year = fixedNumber(text, 4), month = fixedNumber(text + 5, 2),
              day = fixedNumber(text + 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    // An impossible day such as 30 February gives an invalid QDate, which callers test for.
    return {year, month, day};
}

// The server's own "yyyy-MM-dd HH:mm:ss" read by position: the general parser costs several
// local-time conversions per value, which a list of ten thousand rows feels. Invalid when the
// text has another shape.
QDateTime fixedTimestamp(const char *text, int length, int ms)
{
    if (length != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return {};
    const QDate date = fixedDate(text, 10);
    const int hour = fixedNumber(text + 11, 2), minute = fixedNumber(text + 14, 2),
              second = fixedNumber(text + 17, 2);
    if (!date.isValid() || hour < 0 || minute < 0 || second < 0)
        return {};
    const QTime time(hour, minute, second, ms);
    if (!time.isValid())
        return {};
    return {date, time};
}

// A timestamp without zone in the shape the server writes it, with its fraction: read with
// no text conversion at all. Invalid for any other shape, which the general parser takes.
QDateTime plainTimestamp(const char *text, int length)
{
    if (length == 19)
        return fixedTimestamp(text, length, 0);
    // The dot sits at index 19, so one to six fraction digits make a length of 21 to 26.
    if (length < 21 || length > 26 || text[19] != '.')
        return {};
    int ms = 0;
    // Missing digits count as zero, so .5 gives 500 ms. Those past the third are only checked
    // below and then dropped, so .123999 gives 123 ms.
    for (int i = 20; i < 23; ++i) {
        const char c = i < length ? text[i] : '0';
        if (c < '0' || c > '9')
            return {};
        ms = ms * 10 + (c - '0');
    }
    for (int i = 23; i < length; ++i)
        if (text[i] < '0' || text[i] > '9')
            return {};
    return fixedTimestamp(text, 19, ms);
}

QDateTime parseTimestamp(const QString &s, bool withZone)
{
    // 2024-03-05 10:11:12[.123456][+03[:30]]
    QString body = s;
    int offsetSeconds = 0;
    bool hasOffset = false;
    if (withZone) {
        // The date's own hyphens are at indexes 4 and 7, so only a sign past index 10 can start an
        // offset.
        const qsizetype sign = qMax(body.lastIndexOf(u'+'), body.lastIndexOf(u'-'));
        if (sign > 10) {
            const QString zone = body.mid(sign + 1);
            const QStringList parts = zone.split(u':');
            // value() gives an empty string for a missing part, which counts as 0: +03:30 is 10800
            // + 1800 = 12600 seconds. The sign is applied to the whole sum afterwards.
            offsetSeconds = parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 +
                            parts.value(2).toInt();
            if (body.at(sign) == u'-')
                offsetSeconds = -offsetSeconds;
            body.truncate(sign);
            hasOffset = true;
        }
    }
    QString fraction;
    const qsizetype dot = body.indexOf(u'.');
    if (dot >= 0) {
        fraction = body.mid(dot + 1);
        body.truncate(dot);
    }
    const int ms =
        fraction.isEmpty() ? 0 : QStringView(fraction.left(3).leftJustified(3, u'0')).toInt();
    const QByteArray latin = body.toLatin1();
    QDateTime dt = fixedTimestamp(latin.constData(), int(latin.size()), ms);
    // Reached when the text does not have the fixed 19 characters or holds an impossible date or
    // time.
    if (!dt.isValid()) {
        dt = QDateTime::fromString(body, u"yyyy-MM-dd HH:mm:ss"_s);
        if (!dt.isValid())
            return {};
        dt = dt.addMSecs(ms);
    }
    if (hasOffset) {
        // setTimeZone keeps the clock reading and only says which offset it belongs to;
        // toLocalTime then converts that moment. 10:00+03 is 07:00 UTC, shown in local time.
        dt.setTimeZone(QTimeZone(offsetSeconds));
        dt = dt.toLocalTime();
    }
    return dt;
}

} // namespace

QVariant decode(Oid type, const char *text, int length)
{
    const FieldType ft = fieldTypeOf(type);
    // unpack() returns a null pointer for NULL, so its result can be passed straight in.
    if (!text)
        return nullOf(ft);
    switch (ft) {
    case FieldType::Float: {
        if (type == kMoney) {
            // Grouping and currency signs go before parsing: $1,234.50 becomes 1234.50.
            QByteArray b(text, length);
            b.replace(',', "").replace('$', "");
            return b.toDouble();
        }
        double d = 0;
        const auto [end, error] = std::from_chars(text, text + length, d);
        // The number counts only when the whole text was used up.
        if (error == std::errc() && end == text + length)
            return d;
        // NaN, Infinity, a value out of a double's range: as Qt reads them
        return QByteArray::fromRawData(text, length).toDouble();
    }
    case FieldType::Boolean:
        return text[0] == 't';
    case FieldType::Date: {
        // another shape is a BC date, infinity or a year past 9999, as with timestamps: the
        // general parser took "0044-03-15 BC" for the year 44
        const QDate d = fixedDate(text, length);
        return d.isValid() ? QVariant(d) : nullOf(ft);
    }
    case FieldType::DateTime: {
        QDateTime d;
        // Only the type without zone takes the quick path; a zoned text needs its offset applied
        // in parseTimestamp().
        if (type == kTimestamp)
            d = plainTimestamp(text, length);
        if (!d.isValid())
            d = parseTimestamp(QString::fromLatin1(text, length), type == kTimestampTz);
        return d.isValid() ? QVariant(d) : nullOf(ft);
    }
    case FieldType::Blob:
        return unescapeBytea(text, length);
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return QString::fromUtf8(text, length);
}

namespace {
constexpr quint32 kNullMark = 0x80000000u;
}

QByteArray packRow(const PGresult *result, int row)
{
    const int n = PQnfields(result);
    qint64 total = 0;
    // The first pass only adds up lengths, so the block is allocated once at its final size.
    for (int c = 0; c < n; ++c)
        if (!PQgetisnull(result, row, c))
            total += PQgetlength(result, row, c);
    // End positions share their 32 bits with the NULL mark. A total reaching the high bit would
    // make a real value read as NULL.
    if (total >= qint64(kNullMark))
        throw DbError(u"Linha grande demais para ser lida (%1 bytes)"_s.arg(total));
    const qsizetype header = qsizetype(n) * qsizetype(sizeof(quint32));
    QByteArray out(header + qsizetype(total), Qt::Uninitialized);
    char *block = out.data();
    quint32 end = 0;
    for (int c = 0; c < n; ++c) {
        // A NULL still records where the texts have got to, because the next column takes its
        // start from here. For "ab", NULL, "cde" the ends are 2, 2 with the mark, and 5.
        quint32 mark = kNullMark | end;
        if (!PQgetisnull(result, row, c)) {
            const int length = PQgetlength(result, row, c);
            std::memcpy(block + header + end, PQgetvalue(result, row, c), size_t(length));
            end += quint32(length);
            mark = end;
        }
        std::memcpy(block + qsizetype(c) * qsizetype(sizeof(quint32)), &mark, sizeof mark);
    }
    return out;
}

PackedValue unpack(const QByteArray &packed, int columns, int column)
{
    const char *block = packed.constData();
    quint32 mark = 0;
    // columns must be the count the row was packed with, and column must lie below it; neither is
    // checked here.
    std::memcpy(&mark, block + qsizetype(column) * qsizetype(sizeof(quint32)), sizeof mark);
    if (mark & kNullMark)
        return {};
    quint32 start = 0;
    if (column > 0) {
        std::memcpy(&start, block + qsizetype(column - 1) * qsizetype(sizeof(quint32)),
                    sizeof start);
        // The previous column may be NULL, so its mark is removed to leave the position. In the
        // example in packRow(), column 2 starts at 2 and has length 5 - 2 = 3.
        start &= ~kNullMark;
    }
    const char *texts = block + qsizetype(columns) * qsizetype(sizeof(quint32));
    // The pointer leads into packed, so it is valid only while that array lives unchanged.
    return {texts + start, int(mark - start)};
}

Result exec(PGconn *conn, const QString &sql, const QList<BindValue> &params)
{
    const QByteArray text = sql.toUtf8();
    Result r;
    if (params.isEmpty()) {
        r.reset(PQexec(conn, text.constData()));
    } else {
        const Bound b = bind(params);
        // The final 0 asks for results in text format, which decode() expects.
        r.reset(PQexecParams(conn, text.constData(), b.count(), b.types.data(), b.values.data(),
                             b.lengths.data(), b.formats.data(), 0));
    }
    // failed() is also true without a result; errorOf() then takes the message from the
    // connection.
    if (!r || r.failed())
        throw errorOf(conn, r.get());
    return r;
}

void drain(PGconn *conn)
{
    // libpq accepts a new command only after PQgetResult has returned null. Each call may wait for
    // the server.
    while (PGresult *r = PQgetResult(conn))
        PQclear(r);
}

} // namespace talix::db::pg
