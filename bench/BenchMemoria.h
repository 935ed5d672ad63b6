#pragma once

namespace talix::bench {

// The pending screen with every waiting request read (Ctrl+A): peak memory and its growth.
int pendingAll(int argc, char **argv);

} // namespace talix::bench
