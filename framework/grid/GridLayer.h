#pragma once

namespace talix {

// The grids' life inside the library: initialised at start-up, finalised by LibExit.
// Every grid must be gone by then, since the library's code goes away with the unload.
class GridLayer
{
public:
    static void initialize();
    static void finalize();
    static bool initialized();
    static int liveGrids();

private:
    friend class CxGrid;
    static void gridCreated();
    static void gridDestroyed();
};

} // namespace talix
