// Memory of the pending screen with its whole list read, one figure a line: "name value unit".
//   talix-bench pending-all    the pending screen through the real module ("<Todos>"), then
//                              Ctrl+A on its list, which reads every waiting request: peak
//                              memory of the process, its growth from before the screen opened,
//                              and that growth per row
#include "bench/BenchHost.h"
#include "bench/BenchMemoria.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <cstdio>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace talix::bench {

namespace {

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int pendingAll(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Host host;
    if (!host.start())
        return 1;
    const long before = peakRssKb();
    host.executa(0, 0, 0);
    QWidget *screen = visibleWindow("TF_Aprovacao_Solicitacao_Novo");
    auto *grid = screen ? screen->findChild<QAbstractItemView *>(u"DBGrid1"_s) : nullptr;
    if (!grid || grid->model()->rowCount() == 0) {
        std::fprintf(stderr, "talix-bench: the pending list did not show rows\n");
        return 1;
    }
    grid->setFocus();
    QElapsedTimer t;
    t.start();
    // the user's key, so that the grid reads the rows it has not fetched yet as it does for them
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, u"a"_s);
    QCoreApplication::sendEvent(grid, &press);
    grid->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    const int rows = grid->model()->rowCount();
    const int selected = int(grid->selectionModel()->selectedRows().size());
    if (selected != rows) {
        std::fprintf(stderr, "talix-bench: Ctrl+A selected %d of %d rows\n", selected, rows);
        return 1;
    }
    const long peak = peakRssKb();
    figure("pending_all_rows", rows, "rows");
    figure("pending_all_select_ms", ms, "ms");
    figure("pending_all_peak_rss", double(peak), "KiB");
    figure("pending_all_rss_growth", double(peak - before), "KiB");
    figure("pending_all_rss_growth_per_row", double(peak - before) / rows, "KiB");
    screen->close();
    host.stop();
    return 0;
}

} // namespace talix::bench
