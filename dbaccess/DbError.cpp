#include "dbaccess/DbError.h"

namespace talix::db {

DbError::DbError(const QString &message, const QString &sqlState)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(sqlState)
{
}

} // namespace talix::db
