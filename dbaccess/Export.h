#pragma once

// The access layer is a shared library both the host and the module link, so that both use
// one process-wide session. Its classes (and the exceptions it throws) keep default
// visibility while everything else in the project is hidden.
#define TALIX_DBACCESS_EXPORT __attribute__((visibility("default")))
