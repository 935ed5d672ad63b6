#include "data/Helpers.h"

#include "data/DataModule_Library.h"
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
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"_s);
    if (!plain.match(name).hasMatch())
        throw db::DbError(u"Nome de tabela ou coluna inválido: '%1'"_s.arg(name));
    return name;
}

QString upperAsciiOnly(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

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
    return QString::number(value, 'g', 15);
}

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return u"<Todas>"_s;
    db::Query q(&dataBase());
    q.setSql({u"SELECT razao_social AS nome"_s, u"  FROM talix_fis.empresa"_s, u" WHERE codigo_empresa = :codigo"_s});
    q.param(u"codigo"_s).setAsFloat(codigoEmpresa);
    return upperAsciiOnly(firstValue(q).toString());
}

QImage LogotipoEmpresa()
{
    try {
        db::Query q(&dataBase());
        q.setSql({u"SELECT logotipo"_s, u"  FROM talix_fis.empresa"_s,
                  u" WHERE codigo_empresa = pkg_talix.get_empresa()"_s});
        const QVariant v = firstValue(q);
        if (v.isNull())
            return {};
        return QImage::fromData(v.toByteArray(), "BMP");
    } catch (...) {
        return {};
    }
}

QString UsuarioAtual()
{
    db::Query q(&dataBase());
    q.setSqlText(u"SELECT session_user AS \"USER\""_s);
    return firstValue(q).toString();
}

QVariant BuscaValor(const QString &table, const QString &resultColumn, const QString &keyColumn,
                    const QVariant &keyValue, const std::optional<std::pair<QString, QVariant>> &extra)
{
    db::Query q(&dataBase());
    QStringList sql{u"SELECT "_s + checkedIdentifier(resultColumn), u"  FROM "_s + checkedIdentifier(table),
                    u" WHERE "_s + checkedIdentifier(keyColumn) + u" = :valor"_s};
    if (extra)
        sql << u"   AND "_s + checkedIdentifier(extra->first) + u" = :valor2"_s;
    q.setSql(sql);
    auto asText = [](const QVariant &v) {
        if (v.isNull())
            return QString();
        if (db::typeOf(v) == db::FieldType::Float)
            return numberText(v.toDouble());
        return db::coerce(v, db::FieldType::String).toString();
    };
    q.param(u"valor"_s).setAsString(asText(keyValue));
    if (extra)
        q.param(u"valor2"_s).setAsString(asText(extra->second));
    return firstValue(q);
}

QVariant ValorConfiguracao(const QString &column)
{
    db::Query q(&dataBase());
    q.setSql({u"SELECT "_s + checkedIdentifier(column), u"  FROM talix.config_talix"_s});
    return firstValue(q);
}

int EmpresaAtual()
{
    db::Query q(&dataBase());
    q.setSqlText(u"SELECT pkg_talix.get_empresa() AS empresa"_s);
    return qRound(firstValue(q).toDouble());
}

double ProximoSequencial(const QString &sequenceName)
{
    const QString name = sequenceName.trimmed();
    try {
        db::Query q(&dataBase());
        q.setSqlText(u"SELECT nextval(:sequencia) AS sequencial"_s);
        q.param(u"sequencia"_s).setAsString(name);
        return firstValue(q).toDouble();
    } catch (...) {
        throw db::DbError(u"Sequence "_s + name + u" não existe!"_s);
    }
}

QDateTime DataServidor()
{
    db::Query q(&dataBase());
    q.setSqlText(u"SELECT LOCALTIMESTAMP(0) AS \"Data\""_s);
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
            if (f.asString() != f.textOf(f.oldValue()))
                return true;
        } else if (state == db::DataSetState::Insert) {
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

} // namespace talix
