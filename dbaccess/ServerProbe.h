#pragma once

#include "dbaccess/Export.h"

#include <QByteArray>

#include <atomic>
#include <memory>

namespace talix::db {

class ConnectionHandle;

// Whether the server of a lost connection takes connections again, asked on a thread of its
// own: a server out of reach makes a connection attempt wait for its whole timeout, which on
// the window's thread would freeze the screen each time it looks. Only the address is used
// (host, port, database); nothing is sent on the connection and no password is read. The
// thread runs this library's code only, which stays loaded as long as the host runs.
class TALIX_DBACCESS_EXPORT ServerProbe
{
public:
    enum class Answer
    {
        Asking,
        Up,
        Down
    };

    // Starts asking at once, about the server of `connection`.
    explicit ServerProbe(const ConnectionHandle &connection);
    // The same for a server by its address: `host` a name or the folder of its socket.
    ServerProbe(const QByteArray &host, const QByteArray &port, const QByteArray &database);
    ~ServerProbe();
    ServerProbe(const ServerProbe &) = delete;
    ServerProbe &operator=(const ServerProbe &) = delete;

    Answer answer() const;

private:
    void ask(const QByteArray &host, const QByteArray &port, const QByteArray &database);

    std::shared_ptr<std::atomic<int>> m_answer;
};

} // namespace talix::db
