#include "dbaccess/DbError.h"

using namespace Qt::StringLiterals;

namespace talix::db {

DbError::DbError(const QString &message, const QString &sqlState, bool connectionLost)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(sqlState),
      m_connectionLost(connectionLost)
{
}

bool DbError::connectionLost() const noexcept
{
    // class 08 is the connection's own; 57P01..57P03 end or refuse the server session
    return m_connectionLost || m_sqlState.startsWith(u"08"_s) || m_sqlState == u"57P01"_s ||
           m_sqlState == u"57P02"_s || m_sqlState == u"57P03"_s;
}

RowNotAppliedError::RowNotAppliedError(const QString &message) : DbError(message) {}

RowNotAppliedError::~RowNotAppliedError() = default;

} // namespace talix::db
