#pragma once

#include <QString>
#include <QStringList>

namespace talix::modulesql {

using namespace Qt::StringLiterals;

// The session rows the host leaves for the module (marked "*BDE*"), in the host's order.
inline const QStringList ParametrosSessao = {
    u"SELECT name, c_value"_s,
    u"  FROM talix.talix_session"_s,
    u" WHERE name LIKE '*BDE*%'"_s,
    u" ORDER BY n_value"_s,
};

// Read once: the next start must not find them again.
inline const QString ApagaParametrosSessao =
    u"DELETE FROM talix.talix_session WHERE name LIKE '*BDE*%'"_s;

// Whether the database records the version of its server objects at all (older ones did not).
inline const QString VersaoRegistrada =
    u"SELECT CASE WHEN to_regclass('talix.versao_objetos') IS NULL THEN 0 ELSE 1 END"_s;

inline const QString VersaoObjetos = u"SELECT coalesce(max(versao), 0) FROM talix.versao_objetos"_s;

} // namespace talix::modulesql
