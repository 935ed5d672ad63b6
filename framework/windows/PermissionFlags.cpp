/*
 * Runs the permission query and turns its row into three prohibition flags, each raised just when
 * its column equals 1.
 */
#include "framework/windows/PermissionFlags.h"

#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/windows/FrameworkSql.h"

using namespace Qt::StringLiterals;

namespace talix {

PermissionFlags readPermissionFlags()
{
    db::Query q(&dataBase());
    q.setSqlText(frameworksql::Permissoes);
    q.open();
    PermissionFlags flags;
    // An empty result leaves the flags false, so nothing is forbidden.
    if (!q.isEmpty()) {
        flags.NO_Insert = q.fieldByName(u"no_insert"_s).asFloat() == 1;
        flags.NO_Update = q.fieldByName(u"no_update"_s).asFloat() == 1;
        flags.NO_Delete = q.fieldByName(u"no_delete"_s).asFloat() == 1;
    }
    return flags;
}

} // namespace talix
