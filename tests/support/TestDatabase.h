#pragma once

#include "dbaccess/Database.h"
#include "dbaccess/Session.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace talix::test {

// A database of its own for one test, cloned from a template of the test run's private
// cluster, and dropped again when the test ends.
class TestDatabase
{
public:
    enum class Template
    {
        Schema,
        Demo
    };

    explicit TestDatabase(Template from = Template::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return m_name; }
    static QString clusterDir();
    static QString socketDir();

    // Connection parameters as a Database component's NAME=value list.
    QStringList paramList(const QString &user, const QString &password) const;
    db::ConnectionParams params(const QString &user, const QString &password) const;
    // A connection component logged in as `user` (its own server session).
    std::unique_ptr<db::Database> connect(const QString &user,
                                          const QString &password = QStringLiteral("senha")) const;

    // Runs SQL as the cluster's administrator on this database (outside the access layer).
    void exec(const QString &sql) const;
    QVariant scalar(const QString &sql) const;

private:
    QString m_name;
    QString m_adminConnection;
};

} // namespace talix::test
