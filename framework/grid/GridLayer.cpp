/*
 * Holds process-wide state for the grids: an initialised flag, a count of live grids and a shared
 * no-data text. CxGrid's constructor and destructor move the count, which finalize checks before
 * it resets the flag and the text.
 */
#include "framework/grid/GridLayer.h"

#include <QtGlobal>

namespace talix {

namespace {
bool g_initialized = false;
int g_liveGrids = 0;
QString g_noDataText;
} // namespace

void GridLayer::initialize()
{
    g_initialized = true;
}

void GridLayer::finalize()
{
    // Grids left over are reported but stay counted; each takes itself off the count when it is
    // destroyed.
    if (g_liveGrids > 0)
        qWarning("grid layer finalised with %d grid(s) still alive", g_liveGrids);
    g_initialized = false;
    g_noDataText = QString();
}

bool GridLayer::initialized()
{
    return g_initialized;
}

int GridLayer::liveGrids()
{
    return g_liveGrids;
}

void GridLayer::setNoDataText(const QString &text)
{
    g_noDataText = text;
}

const QString &GridLayer::noDataText()
{
    return g_noDataText;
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
