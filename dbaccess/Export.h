#pragma once

// The access layer is a shared library both the host and the module link, so that both use
// one process-wide session. Its classes (and the exceptions it throws) keep default visibility.
#if defined(TALIX_DBACCESS_BUILD)
#define TALIX_DBACCESS_EXPORT __attribute__((visibility("default")))
#else
#define TALIX_DBACCESS_EXPORT __attribute__((visibility("default")))
#endif
