#pragma once

// The contract between the host's main program and the module: the three functions it binds
// by name, with C linkage and the host's calling shapes (three arguments each; the ones the
// module does not use are passed as zero). The module, the launcher, the tests and the bench
// all take them from here.

#include <cstdint>

namespace talix::entry {

// Hands the module the host's connection (a db::ConnectionHandle of the shared session).
using DBSyncFn = void (*)(uint32_t, void *handle, uint32_t);
// Opens the screen the host's session rows ask for; modal != 0 returns when it closes.
using ExecutaFn = void (*)(uint32_t, uint8_t modal, uint32_t);
// Closes the module's windows and frees what it holds, before the host unloads it.
using LibExitFn = void (*)(uint32_t, uint32_t, uint32_t);

inline constexpr char DBSyncName[] = "DBSync";
inline constexpr char ExecutaName[] = "executa_confirma_compra";
inline constexpr char LibExitName[] = "LibExit";

struct Functions
{
    DBSyncFn dbSync = nullptr;
    ExecutaFn executa = nullptr;
    LibExitFn libExit = nullptr;

    bool complete() const { return dbSync && executa && libExit; }
};

// Binds the three from a loaded library (anything with resolve(const char *), as QLibrary);
// one the library lacks stays null.
template <class Library> Functions resolve(Library &library)
{
    Functions f;
    f.dbSync = reinterpret_cast<DBSyncFn>(library.resolve(DBSyncName));
    f.executa = reinterpret_cast<ExecutaFn>(library.resolve(ExecutaName));
    f.libExit = reinterpret_cast<LibExitFn>(library.resolve(LibExitName));
    return f;
}

} // namespace talix::entry
