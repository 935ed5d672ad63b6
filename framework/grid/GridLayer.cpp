#include "framework/grid/GridLayer.h"

#include <QtGlobal>

namespace talix {

namespace {
bool g_initialized = false;
int g_liveGrids = 0;
} // namespace

void GridLayer::initialize()
{
    g_initialized = true;
}

void GridLayer::finalize()
{
    if (g_liveGrids > 0)
        qWarning("grid layer finalised with %d grid(s) still alive", g_liveGrids);
    g_initialized = false;
}

bool GridLayer::initialized()
{
    return g_initialized;
}

int GridLayer::liveGrids()
{
    return g_liveGrids;
}

void GridLayer::gridCreated()
{
    ++g_liveGrids;
}

void GridLayer::gridDestroyed()
{
    --g_liveGrids;
}

} // namespace talix
