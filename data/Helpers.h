#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace talix::db {
class Database;
class Query;
} // namespace talix::db

namespace talix {

// Small questions to the server. Each runs one statement on "Data_Base" through a temporary
// query of its own and keeps nothing between calls.

// "<Todas>" for a code <= 0 (no server round trip); otherwise the company's legal name with
// a-z upper-cased (accented letters keep their case); empty when there is no such company.
QString NomeEmpresa(double codigoEmpresa);
// The current company's logo; a null image whenever it cannot be had. Never throws.
QImage LogotipoEmpresa();
// The server session's user name, as the server reports it.
QString UsuarioAtual();
// `resultColumn` of `table` where `keyColumn` equals `keyValue` (bound as text, converted by
// the server), optionally also where extra.first equals extra.second; null without a row.
// Table and column names come from code: anything but plain (schema.)identifiers is refused.
QVariant BuscaValor(const QString &table, const QString &resultColumn, const QString &keyColumn,
                    const QVariant &keyValue,
                    const std::optional<std::pair<QString, QVariant>> &extra = std::nullopt);
// A column of the one-row configuration table; null when the table is empty.
QVariant ValorConfiguracao(const QString &column);
int EmpresaAtual();
// The next value of a sequence; any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequenceName);
QDateTime DataServidor();
// Whether the current record of `query` shows a change.
bool RegistroAlterado(const db::Query *query);

// The "Data_Base" connection component of the data module.
db::Database &dataBase();

// The text form of a number the ERP's way: integral values without decimals.
QString numberText(double value);

} // namespace talix
