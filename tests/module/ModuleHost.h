#pragma once

// A test host: loads the real libconfirma_compra.so the way the ERP's main program does and
// calls its three entry points.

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
        m_dbSync = reinterpret_cast<void (*)(uint32_t, void *, uint32_t)>(m_lib.resolve("DBSync"));
        m_executa = reinterpret_cast<void (*)(uint32_t, uint8_t, uint32_t)>(
            m_lib.resolve("executa_confirma_compra"));
        m_libExit =
            reinterpret_cast<void (*)(uint32_t, uint32_t, uint32_t)>(m_lib.resolve("LibExit"));
        return m_dbSync && m_executa && m_libExit;
    }
    void DBSync(void *handle) { m_dbSync(0, handle, 0); }
    void executa(bool modal) { m_executa(0, modal ? 1 : 0, 0); }
    void LibExit() { m_libExit(0, 0, 0); }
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
    void (*m_dbSync)(uint32_t, void *, uint32_t) = nullptr;
    void (*m_executa)(uint32_t, uint8_t, uint32_t) = nullptr;
    void (*m_libExit)(uint32_t, uint32_t, uint32_t) = nullptr;
};

} // namespace talix::test
