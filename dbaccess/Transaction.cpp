/*
 * Ties a unit of work to a C++ scope. The outermost object drives the component's own transaction,
 * while a nested one works through a savepoint on the same connection; an empty m_savepoint tells
 * the two apart afterwards. Each object ends once, by commit, rollback or destructor, whichever
 * comes first.
 */
#include "dbaccess/Transaction.h"

#include "dbaccess/Database.h"
#include "dbaccess/Pg.h"
#include "dbaccess/Session.h"

#include <atomic>

using namespace Qt::StringLiterals;

namespace talix::db {

namespace {
std::atomic<int> g_savepointSerial{0};
}

Transaction::Transaction(Database &db) : m_db(db)
{
    if (!db.inTransaction()) {
        db.startTransaction();
        return;
    }
    m_handle = &db.connection();
    m_handle->reclaim();
    const QString name = u"talix_sp_%1"_s.arg(++g_savepointSerial);
    pg::exec(m_handle->native(), u"SAVEPOINT "_s + name);
    m_savepoint = name;
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (!isSavepoint()) {
        m_db.commit();
        return;
    }
    m_handle->reclaim();
    pg::exec(m_handle->native(), u"RELEASE SAVEPOINT "_s + m_savepoint);
}

void Transaction::rollback() noexcept
{
    if (m_done)
        return;
    m_done = true;
    try {
        if (!isSavepoint()) {
            if (m_db.inTransaction())
                m_db.rollback();
            return;
        }
        // Ownership is checked first: a handle the session has released must not be dereferenced,
        // not even for isOpen().
        if (!Session::instance().owns(m_handle) || !m_handle->isOpen())
            return;
        m_handle->reclaim();
        // Rolling back to a savepoint leaves it defined, so it is released as well.
        pg::exec(m_handle->native(),
                 u"ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1"_s.arg(m_savepoint));
    } catch (...) {
    }
}

} // namespace talix::db
