// The three entry points the host calls, with the shapes the host expects, and the library's
// start-up and shut-down when the host loads and unloads it.
#include "module/Library.h"

#include <cstdint>

#define TALIX_EXPORT extern "C" __attribute__((visibility("default")))

TALIX_EXPORT void DBSync(uint32_t /*unused*/, talix::db::ConnectionHandle *handle,
                         uint32_t /*unused*/)
{
    try {
        talix::host::Library::instance().DBSync(handle);
    } catch (...) {
    }
}

TALIX_EXPORT void executa_confirma_compra(uint32_t /*unused*/, uint8_t modal, uint32_t /*unused*/)
{
    try {
        talix::host::Library::instance().executa_confirma_compra(modal != 0);
    } catch (...) {
    }
}

TALIX_EXPORT void LibExit(uint32_t /*unused*/, uint32_t /*unused*/, uint32_t /*unused*/)
{
    try {
        talix::host::Library::instance().LibExit();
    } catch (...) {
    }
}

namespace {

// Runs before the global objects of the static layers linked after this file are
// initialised: nothing the start-up builds may read one.
__attribute__((constructor)) void libraryLoaded()
{
    try {
        talix::host::Library::instance().startUp();
    } catch (...) {
    }
}

__attribute__((destructor)) void libraryUnloaded()
{
    try {
        talix::host::Library::instance().unload();
    } catch (...) {
    }
}

} // namespace
