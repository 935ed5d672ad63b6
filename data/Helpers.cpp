/*
 * Turns the statement templates of datasql into single-value lookups. Each lookup builds a local
 * Query on dataBase(), sets its text, binds any values as parameters and hands it to firstValue.
 * Table and column names become part of the statement text, so they pass checkedIdentifier first.
 * RegistroAlterado stands apart: it sends no statement and compares the fields of a dataset the
 * caller already has. The lookups need the global data module, because dataBase() throws while
 * that pointer is null.
 */
#include "data/Helpers.h"

#include "data/DataModule_Library.h"
#include "data/DataSql.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Identifiers the helpers put into statement text are code-supplied; still, refuse anything
// that is not a plain, optionally schema-qualified name.
const QString &checkedIdentifier(const QString &name)
{
    static const QRegularExpression plain(
        u"^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"_s);
    if (!plain.match(name).hasMatch())
        throw db::DbError(u"Nome de tabela ou coluna inválido: '%1'"_s.arg(name));
    return name;
}

// Shifts a-z down by 32 code units, so 'a' (97) becomes 'A' (65), while accented letters stay:
// "São" gives "SãO".
QString upperAsciiOnly(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

// An invalid QVariant stands for "no row"; callers that convert it at once get an empty text or 0
// instead of an error.
QVariant firstValue(db::Query &q)
{
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

} // namespace

db::Database &dataBase()
{
    if (!DataModule_Library)
        throw db::DbError(u"O módulo de dados não foi criado"_s);
    return *DataModule_Library->Database1;
}

QString numberText(double value)
{
    // Fifteen significant digits hide binary rounding: 12.0 gives "12" and 0.1 + 0.2 gives "0.3".
    // From 1e15 upwards this format switches to an exponent.
    return QString::number(value, 'g', 15);
}

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return u"<Todas>"_s;
    db::Query q(&dataBase());
    q.setSql(datasql::NomeEmpresa);
    q.param(u"codigo"_s).setAsFloat(codigoEmpresa);
    return upperAsciiOnly(firstValue(q).toString());
}

QImage LogotipoEmpresa()
{
    try {
        db::Query q(&dataBase());
        q.setSql(datasql::LogotipoEmpresa);
        const QVariant v = firstValue(q);
        if (v.isNull())
            return {};
        // The format is fixed, so bytes that are not a BMP give a null image.
        return QImage::fromData(v.toByteArray(), "BMP");
    } catch (...) {
        return {};
    }
}

QString UsuarioAtual()
{
    db::Query q(&dataBase());
    q.setSqlText(datasql::UsuarioAtual);
    // In PostgreSQL session_user is the login role and stays the same after SET ROLE, unlike
    // current_user.
    return firstValue(q).toString();
}

QVariant BuscaValor(const QString &table, const QString &resultColumn, const QString &keyColumn,
                    const QVariant &keyValue,
                    const std::optional<std::pair<QString, QVariant>> &extra)
{
    db::Query q(&dataBase());
    QStringList sql = datasql::BuscaValor;
    // arg() fills the lowest-numbered marker in its string. Each line holds a single marker, so
    // one call per line is enough, even for %2 and %3.
    sql[0] = sql[0].arg(checkedIdentifier(resultColumn));
    sql[1] = sql[1].arg(checkedIdentifier(table));
    sql[2] = sql[2].arg(checkedIdentifier(keyColumn));
    if (extra)
        sql << datasql::BuscaValorExtra.arg(checkedIdentifier(extra->first));
    q.setSql(sql);
    // An empty text is the ERP server's null: it matches no row, whatever the column's type.
    auto bindAsText = [](db::Param &param, const QVariant &v) {
        // Floats go through numberText, so a key of 5.0 is bound as "5".
        const QString text = !v.isValid() || v.isNull() ? QString()
                             : db::typeOf(v) == db::FieldType::Float
                                 ? numberText(v.toDouble())
                                 : db::coerce(v, db::FieldType::String).toString();
        if (text.isEmpty()) {
            param.setDataType(db::FieldType::String);
            param.clear();
        } else {
            param.setAsString(text);
        }
    };
    bindAsText(q.param(u"valor"_s), keyValue);
    if (extra)
        bindAsText(q.param(u"valor2"_s), extra->second);
    return firstValue(q);
}

QVariant ValorConfiguracao(const QString &column)
{
    db::Query q(&dataBase());
    QStringList sql = datasql::ValorConfiguracao;
    sql[0] = sql[0].arg(checkedIdentifier(column));
    q.setSql(sql);
    return firstValue(q);
}

int EmpresaAtual()
{
    db::Query q(&dataBase());
    q.setSqlText(datasql::EmpresaAtual);
    return qRound(firstValue(q).toDouble());
}

double ProximoSequencial(const QString &sequenceName)
{
    const QString name = sequenceName.trimmed();
    // The try also covers dataBase(), so a data module not yet created is reported with the same
    // sequence message.
    try {
        db::Query q(&dataBase());
        q.setSqlText(datasql::ProximoSequencial);
        q.param(u"sequencia"_s).setAsString(name);
        return firstValue(q).toDouble();
    } catch (...) {
        throw db::DbError(u"Sequence "_s + name + u" não existe!"_s);
    }
}

QDateTime DataServidor()
{
    db::Query q(&dataBase());
    q.setSqlText(datasql::DataServidor);
    return firstValue(q).toDateTime();
}

bool RegistroAlterado(const db::Query *query)
{
    if (!query || !query->isActive() || query->isEmpty())
        return false;
    const db::DataSetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field &f = query->field(i);
        if (f.isBlob()) {
            if (f.blobModified())
                return true;
        } else if (state == db::DataSetState::Edit) {
            // Both sides are compared as text, so an edit that is typed back to the old value does
            // not count as a change.
            if (f.asString() != f.textOf(f.oldValue()))
                return true;
        } else if (state == db::DataSetState::Insert) {
            // A new record has no earlier values to compare with, so one filled field is enough,
            // whoever filled it.
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

} // namespace talix
