#pragma once

#include "dbaccess/Export.h"

#include <QString>
#include <QStringList>

namespace talix::db {

// A statement whose ":name" parameters were replaced by the server's positional "$n".
// Every occurrence of one name (compared without regard to case) shares one number.
// "::" casts, quoted strings and identifiers, comments and dollar-quoted bodies hold no
// parameters.
struct TALIX_DBACCESS_EXPORT ParsedSql
{
    QString text;      // the statement with $1, $2, ...
    QStringList names; // parameter names, in order of first appearance, as first written
};

TALIX_DBACCESS_EXPORT ParsedSql parseSqlParams(const QString &sql);

// Quotes a name the server reported as an identifier: "name", inner quotes doubled.
TALIX_DBACCESS_EXPORT QString quoteIdentifier(const QString &name);

} // namespace talix::db
