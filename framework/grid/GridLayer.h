#pragma once

#include <QString>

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

    // What every grid shows while it has no rows, unless it was given a text of its own: set
    // by whoever knows the site's grid texts; null (the default) leaves the grids' own text.
    static void setNoDataText(const QString &text);
    static const QString &noDataText();

private:
    friend class CxGrid;
    static void gridCreated();
    static void gridDestroyed();
};

} // namespace talix
