// The three entry points the host calls, with the shapes the host expects, and the library's
// start-up and shut-down when the host loads and unloads it.
#include "module/EntryPoints.h"
#include "module/Library.h"

#include <cstdint>
#include <type_traits>

#define TALIX_EXPORT extern "C" __attribute__((visibility("default")))

TALIX_EXPORT void DBSync(uint32_t /*unused*/, void *handle, uint32_t /*unused*/)
{
    try {
        // the session refuses a handle it did not open
        talix::module::Library::instance().DBSync(
            static_cast<talix::db::ConnectionHandle *>(handle));
    } catch (...) {
    }
}

TALIX_EXPORT void executa_confirma_compra(uint32_t /*unused*/, uint8_t modal, uint32_t /*unused*/)
{
    try {
        talix::module::Library::instance().executa_confirma_compra(modal != 0);
    } catch (...) {
    }
}

TALIX_EXPORT void LibExit(uint32_t /*unused*/, uint32_t /*unused*/, uint32_t /*unused*/)
{
    try {
        talix::module::Library::instance().LibExit();
    } catch (...) {
    }
}

// the host binds them by these shapes: a change here is a change of the contract
static_assert(std::is_same_v<decltype(&DBSync), talix::entry::DBSyncFn>);
static_assert(std::is_same_v<decltype(&executa_confirma_compra), talix::entry::ExecutaFn>);
static_assert(std::is_same_v<decltype(&LibExit), talix::entry::LibExitFn>);

namespace {

// Runs before the global objects of the static layers linked after this file are
// initialised: nothing the start-up builds may read one.
__attribute__((constructor)) void libraryLoaded()
{
    try {
        talix::module::Library::instance().startUp();
    } catch (...) {
    }
}

__attribute__((destructor)) void libraryUnloaded()
{
    try {
        talix::module::Library::instance().unload();
    } catch (...) {
    }
}

} // namespace
