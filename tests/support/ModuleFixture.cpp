/*
 * Lends the global data module a test connection's handle for the fixture's lifetime.
 */
#include "tests/support/ModuleFixture.h"

#include "data/DataModule_Library.h"
#include "framework/core/ModuleApplication.h"

namespace talix::test {

ModuleFixture::ModuleFixture(TestDatabase::Template from, const QString &user,
                             const QString &password)
    : m_server(from), m_host(m_server.connect(user, password))
{
    // The destructor leaves this object in place, so a later fixture may find it already made.
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library;
    DataModule_Library->Database1->close();
    DataModule_Library->Database1->adopt(m_host->handle());
}

ModuleFixture::~ModuleFixture()
{
    if (DataModule_Library)
        DataModule_Library->Database1->close();
    // Released only after Database1, which was working on this connection's handle, has closed.
    m_host.reset();
}

} // namespace talix::test
