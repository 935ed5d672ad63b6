#pragma once

// The statements of the data module and the shared helpers, for PostgreSQL. Values always
// arrive as bound parameters; the identifiers BuscaValor and ValorConfiguracao put into their
// statements come from code and are checked before use.

#include <QString>
#include <QStringList>

namespace talix::datasql {

// Session preparation after the module's own connect; the role name is quoted by the caller.
inline const QString SetRole = QStringLiteral("SET ROLE ");
inline const QString SetNlsParameters = QStringLiteral("SELECT talix.set_nls_parameters()");
inline const QString SetEmpresa = QStringLiteral("SELECT pkg_talix.set_empresa(:empresa)");
// What a replaced server session needs again: the role in force and the company.
inline const QString EstadoSessao =
    QStringLiteral("SELECT current_user AS papel, pkg_talix.get_empresa() AS empresa");

inline const QStringList NomeEmpresa = {
    QStringLiteral("SELECT razao_social AS nome"),
    QStringLiteral("  FROM talix_fis.empresa"),
    QStringLiteral(" WHERE codigo_empresa = :codigo"),
};

inline const QStringList LogotipoEmpresa = {
    QStringLiteral("SELECT logotipo"),
    QStringLiteral("  FROM talix_fis.empresa"),
    QStringLiteral(" WHERE codigo_empresa = pkg_talix.get_empresa()"),
};

inline const QString UsuarioAtual = QStringLiteral("SELECT session_user AS \"USER\"");
inline const QString EmpresaAtual = QStringLiteral("SELECT pkg_talix.get_empresa() AS empresa");
inline const QString ProximoSequencial = QStringLiteral("SELECT nextval(:sequencia) AS sequencial");
// To the second, truncated: LOCALTIMESTAMP(0) would round up to half a second ahead.
inline const QString DataServidor =
    QStringLiteral("SELECT date_trunc('second', LOCALTIMESTAMP) AS \"Data\"");

// BuscaValor: %1 result column, %2 table, %3 key column; %4 the extra condition's column.
inline const QStringList BuscaValor = {
    QStringLiteral("SELECT %1"),
    QStringLiteral("  FROM %2"),
    QStringLiteral(" WHERE %3 = :valor"),
};
inline const QString BuscaValorExtra = QStringLiteral("   AND %1 = :valor2");

// ValorConfiguracao: %1 the setting's column.
inline const QStringList ValorConfiguracao = {
    QStringLiteral("SELECT %1"),
    QStringLiteral("  FROM talix.config_talix"),
};

} // namespace talix::datasql
