#pragma once

// The statements of the window framework, for PostgreSQL.

#include <QString>

namespace talix::frameworksql {

// clang-format off

// What the session's user may not do: 1 forbids, anything else allows.
inline const QString Permissoes = QStringLiteral(
    "SELECT COALESCE(pkg_talix.get_no_insert(), 0) AS no_insert,"
    " COALESCE(pkg_talix.get_no_update(), 0) AS no_update,"
    " COALESCE(pkg_talix.get_no_delete(), 0) AS no_delete");

// clang-format on

} // namespace talix::frameworksql
