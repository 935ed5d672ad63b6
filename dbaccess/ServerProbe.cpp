#include "dbaccess/ServerProbe.h"

#include "dbaccess/Session.h"

#include <libpq-fe.h>

#include <thread>

namespace talix::db {

namespace {

QByteArray text(const char *value)
{
    return value ? QByteArray(value) : QByteArray();
}

} // namespace

ServerProbe::ServerProbe(const ConnectionHandle &connection)
    : m_answer(std::make_shared<std::atomic<int>>(int(Answer::Asking)))
{
    const PGconn *pg = connection.native();
    if (!pg) {
        m_answer->store(int(Answer::Down));
        return;
    }
    ask(text(PQhost(pg)), text(PQport(pg)), text(PQdb(pg)));
}

ServerProbe::ServerProbe(const QByteArray &host, const QByteArray &port, const QByteArray &database)
    : m_answer(std::make_shared<std::atomic<int>>(int(Answer::Asking)))
{
    ask(host, port, database);
}

void ServerProbe::ask(const QByteArray &host, const QByteArray &port, const QByteArray &database)
{
    // the thread holds copies: it may outlive this object and the connection
    std::thread([answer = m_answer, host, port, database] {
        const char *keys[] = {"host", "port", "dbname", "connect_timeout", nullptr};
        const char *values[] = {host.constData(), port.constData(), database.constData(), "10",
                                nullptr};
        // a server that answers, even refusing this login, is there; one starting or
        // stopping is not yet
        const PGPing ping = PQpingParams(keys, values, 0);
        answer->store(int(ping == PQPING_OK ? Answer::Up : Answer::Down));
    }).detach();
}

ServerProbe::~ServerProbe() = default;

ServerProbe::Answer ServerProbe::answer() const
{
    return Answer(m_answer->load());
}

} // namespace talix::db
