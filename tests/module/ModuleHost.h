#pragma once

// A test host: loads the real libconfirma_compra.so the way the ERP's main program does and
// calls its three entry points.

#include "module/EntryPoints.h"

#include <QLibrary>
#include <QString>

#include <cstdint>

#include <dlfcn.h>

namespace talix::test {

class ModuleHost
{
public:
    static QString modulePath()
    {
        return qEnvironmentVariable("TALIX_BINARY_DIR") +
               QStringLiteral("/bin/libconfirma_compra.so");
    }

    bool load()
    {
        m_lib.setFileName(modulePath());
        if (!m_lib.load())
            return false;
        m_entry = entry::resolve(m_lib);
        return m_entry.complete();
    }
    void DBSync(void *handle) { m_entry.dbSync(0, handle, 0); }
    void executa(bool modal) { m_entry.executa(0, modal ? 1 : 0, 0); }
    void LibExit() { m_entry.libExit(0, 0, 0); }
    bool unload() { return m_lib.unload(); }
    QString errorString() const { return m_lib.errorString(); }

    // Whether the library is still mapped into the process.
    static bool mapped()
    {
        void *h = dlopen(modulePath().toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
        if (h)
            dlclose(h);
        return h != nullptr;
    }

private:
    QLibrary m_lib;
    entry::Functions m_entry;
};

} // namespace talix::test
