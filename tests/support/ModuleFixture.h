#pragma once

#include "tests/support/TestDatabase.h"

#include <memory>

namespace talix::test {

// The module's data module working on a test database the way it does inside the host:
// `DataModule_Library->Database1` adopts the connection of a host-side component logged in as
// `user`. Destroying the fixture releases both.
class ModuleFixture
{
public:
    explicit ModuleFixture(TestDatabase::Template from = TestDatabase::Template::Schema,
                           const QString &user = QStringLiteral("APROVADOR"),
                           const QString &password = QStringLiteral("senha"));
    ~ModuleFixture();

    TestDatabase &server() { return m_server; }
    db::Database &host() { return *m_host; }

private:
    TestDatabase m_server;
    std::unique_ptr<db::Database> m_host;
};

} // namespace talix::test
