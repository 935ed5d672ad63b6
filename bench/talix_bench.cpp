// Figures of the benchmark, one line each: "name value unit". Runs against the large
// database that bench/run builds; connection from TALIX_DB_SERVER / TALIX_DB_NAME, login from
// TALIX_LOGIN_USER / TALIX_LOGIN_PASSWORD.
//   talix-bench first-rowset   open the first rowset of the requests table (1,000,000 rows)
//   talix-bench window         the pending approvals screen through the real module
//   talix-bench history        the history of decisions through the real module
//   talix-bench pending-sql USER COMPANY   the pending list's statement with those values, for psql
//   talix-bench history-sql USER COMPANY FROM TO   the same for the history list (dates yyyy-mm-dd)
//   talix-bench listing        a listing report of 1,000 requests written to PDF
//   talix-bench list-filter    a filter on the request list (the module's own screen) to its
//                              first rows on screen
//   talix-bench list-filter-sql COMPANY    that filter's statement with its values, for psql
//   talix-bench approve-writes the writes of one approval alone (TALIX_BENCH_APPROVE rows)
#include "approval/ApprovalSql.h"
#include "approval/DecisionBatch.h"
#include "bench/BenchDetalhes.h"
#include "bench/BenchHost.h"
#include "bench/BenchMemoria.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/grid/Grids.h"
#include "framework/report/TF_Listagem.h"
#include "framework/statements/FilterStatement.h"
#include "requests/RequestsSql.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace talix::bench;

namespace {

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int firstRowset()
{
    talix::db::Database db(u"Data_Base"_s);
    db.setParams(connectionParams());
    db.open();
    const long before = peakRssKb();
    talix::db::Query q(&db);
    q.setSqlText(u"SELECT * FROM talix_mat.solicitacao_compra"_s);
    QElapsedTimer t;
    t.start();
    q.open();
    const double ms = t.nsecsElapsed() / 1e6;
    figure("first_rowset_open", ms, "ms");
    figure("first_rowset_rows", q.fetchedCount(), "rows");
    figure("first_rowset_peak_rss", peakRssKb(), "KiB");
    figure("first_rowset_rss_growth", peakRssKb() - before, "KiB");
    q.close();
    return 0;
}

// Polls until `ready` holds (inside whatever event loop runs), then runs `then`.
void when(const std::function<bool()> &ready, const std::function<void()> &then,
          int attempts = 20000)
{
    if (ready()) {
        then();
        return;
    }
    if (attempts <= 0) {
        std::fprintf(stderr, "talix-bench: timed out\n");
        QCoreApplication::exit(1);
        return;
    }
    QTimer::singleShot(1, [=] { when(ready, then, attempts - 1); });
}

// Selects the first `rows` rows of a grid, fetching them first.
void selectFirstRows(QAbstractItemView *grid, int rows)
{
    while (grid->model()->rowCount() < rows && grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    grid->setFocus();
    QItemSelection selection(grid->model()->index(0, 0),
                             grid->model()->index(qMin(rows, grid->model()->rowCount()) - 1,
                                                  grid->model()->columnCount() - 1));
    grid->selectionModel()->select(selection,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Presses a decision button of `screen` and types the password into the confirmation; the
// figure runs from the password's OK to the end of the decision and the list's re-read.
double timedDecision(QWidget *screen, const QString &button)
{
    auto *press = screen->findChild<QAbstractButton *>(button);
    QElapsedTimer decision;
    when([] { return visibleWindow("TF_Login_Confirmacao") != nullptr; },
         [&] {
             QWidget *login = visibleWindow("TF_Login_Confirmacao");
             login->findChild<QLineEdit *>(u"Senha"_s)
                 ->setText(qEnvironmentVariable("TALIX_LOGIN_PASSWORD"));
             decision.start();
             login->findChild<QAbstractButton *>(u"B_OK"_s)->click();
         });
    press->click(); // returns when the decision and the re-read are done
    return decision.nsecsElapsed() / 1e6;
}

int window(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int toApprove = qEnvironmentVariableIntValue("TALIX_BENCH_APPROVE");
    Host host;
    if (!host.start())
        return 1;

    QElapsedTimer t;
    t.start();
    host.executa(0, 0, 0);
    QWidget *screen = visibleWindow("TF_Aprovacao_Solicitacao_Novo");
    auto *grid = screen ? screen->findChild<QAbstractItemView *>(u"DBGrid1"_s) : nullptr;
    if (!grid || grid->model()->rowCount() == 0) {
        std::fprintf(stderr, "talix-bench: the pending list did not show rows\n");
        return 1;
    }
    grid->repaint(); // the first rows on screen
    figure("pending_window_first_rows", t.nsecsElapsed() / 1e6, "ms");
    figure("pending_window_rows_fetched", grid->model()->rowCount(), "rows");

    int status = 0;
    if (toApprove > 0) {
        QTimer::singleShot(0, [&] {
            selectFirstRows(grid, toApprove);
            figure("approve_window_total", timedDecision(screen, u"B_Aprova"_s), "ms");
            QCoreApplication::quit();
        });
        status = app.exec();
    }
    screen->close();
    host.stop();
    return status;
}

// The writes of one approval alone: the first TALIX_BENCH_APPROVE rows of the pending list
// ("<Todos>") approved by the module's decision writer as "Aprovar" writes them, without the
// password check and the list's re-read.
int approveWrites(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int toApprove = qMax(1, qEnvironmentVariableIntValue("TALIX_BENCH_APPROVE"));
    talix::db::Database host(u"Data_Base"_s);
    host.setParams(connectionParams());
    host.open();
    prepareHostSession(host);
    talix::DataModule_Library = new talix::TDataModule_Library;
    talix::DataModule_Library->Database1->adopt(host.handle());
    const QString user = qEnvironmentVariable("TALIX_LOGIN_USER");
    int status = 0;
    {
        talix::db::Query list(&talix::dataBase());
        list.setSql(talix::approvalsql::Q_Aguardando);
        for (const QString &name : list.paramNames()) {
            if (name.compare(u"codigo_empresa"_s, Qt::CaseInsensitive) == 0)
                list.param(name).setAsFloat(qEnvironmentVariableIntValue("TALIX_BENCH_COMPANY"));
            else
                list.param(name).setAsString(user);
        }
        list.open();
        while (list.fetchedCount() < toApprove && list.fetchMore()) {
        }
        QList<int> rows;
        for (int i = 0; i < qMin(toApprove, list.fetchedCount()); ++i)
            rows << i;
        const QList<talix::RequestRef> requests = talix::DecisionBatch::requestsOf(list, rows);
        const int fRedirecionamento = list.fieldByName(u"USUARIO_REDIRECIONAMENTO"_s).index();
        list.fetchAll(); // the connection free, as the window's is when it decides
        talix::db::Query update(&talix::dataBase());
        update.setSql(talix::approvalsql::Aprova);
        update.param(u"usuario"_s).setAsString(user);
        QElapsedTimer t;
        t.start();
        const talix::DecisionBatch::Outcome done =
            talix::DecisionBatch::write(update, requests, u"redirecionamento_lido"_s, [&](int i) {
                return list.valueAt(rows.at(i), fRedirecionamento);
            });
        figure("approve_writes", t.nsecsElapsed() / 1e6, "ms");
        figure("approve_writes_decided", done.written, "rows");
        if (done.written != int(requests.size())) {
            std::fprintf(stderr, "talix-bench: %d of %d rows decided\n", done.written,
                         int(requests.size()));
            status = 1;
        }
    }
    delete talix::DataModule_Library;
    talix::DataModule_Library = nullptr;
    return status;
}

// The filter the bench applies to the request list: waiting requests of a large quantity, the
// latest first.
const QString kListCriterion = u"\"situacao\" = 'Aguardando' AND \"quantidade\" > 95"_s;
const QString kListOrdering = u"\"data desc\""_s;

// From "OK" in the request list's filter dialog to the filtered list's first rows on screen.
int listFilter(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    talix::db::Database host(u"Data_Base"_s);
    host.setParams(connectionParams());
    host.open();
    host.removeParam(u"PASSWORD"_s);
    // TELA asks the module's entry point for the request list
    prepareHostSession(host, {u"TELA=SOLICITACAO_COMPRA"_s});

    QLibrary module(QCoreApplication::applicationDirPath() + u"/libconfirma_compra.so"_s);
    if (!module.load()) {
        std::fprintf(stderr, "talix-bench: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    const talix::entry::Functions found = talix::entry::resolve(module);
    const auto dbSync = found.dbSync;
    const auto lista = found.executa;
    const auto libExit = found.libExit;
    if (!found.complete()) {
        std::fprintf(stderr, "talix-bench: the module lacks an entry point\n");
        return 1;
    }
    dbSync(0, host.handle(), 0);

    QElapsedTimer t;
    t.start();
    lista(0, 0, 0);
    QWidget *screen = visibleWindow("TF_Solicitacao_Compra2_Novo");
    auto *grid = screen ? screen->findChild<QAbstractItemView *>(u"DBGrid1"_s) : nullptr;
    if (!grid || grid->model()->rowCount() == 0) {
        std::fprintf(stderr, "talix-bench: the request list did not show rows\n");
        return 1;
    }
    grid->repaint();
    figure("request_list_first_rows", t.nsecsElapsed() / 1e6, "ms");

    double filterMs = -1;
    QTimer::singleShot(0, [&] {
        when([] { return visibleWindow("TF_FiltroGlobal") != nullptr; },
             [&] {
                 QWidget *dialog = visibleWindow("TF_FiltroGlobal");
                 dialog->findChild<QPlainTextEdit *>(u"MemoWhere"_s)->setPlainText(kListCriterion);
                 auto *ordem = dialog->findChild<QListWidget *>(u"ListFieldOrderSelect"_s);
                 ordem->clear();
                 ordem->addItems(talix::filter::splitCommaText(kListOrdering));
                 t.start();
                 dialog->findChild<QAbstractButton *>(u"B_OK"_s)->click();
             });
        // returns once the dialog closed and the list was read again
        screen->findChild<QAbstractButton *>(u"B_Filtro"_s)->click();
        grid->repaint();
        filterMs = t.nsecsElapsed() / 1e6;
        QCoreApplication::quit();
    });
    const int status = app.exec();
    if (grid->model()->rowCount() == 0) {
        std::fprintf(stderr, "talix-bench: the filtered list is empty\n");
        return 1;
    }
    figure("request_list_filter_first_rows", filterMs, "ms");
    figure("request_list_filter_rows_fetched", grid->model()->rowCount(), "rows");
    screen->close();
    libExit(0, 0, 0);
    module.unload();
    return status;
}

// The statement the filtered list runs, with its values written in.
int listFilterSql(const QString &company)
{
    const QString base = talix::requestssql::Q_Solicitacao_Compra.join(u'\n');
    const QString statement =
        talix::filter::buildStatements(
            base, talix::filter::combineCondition(kListCriterion, QString()), kListOrdering)
            .result;
    const talix::db::ParsedSql parsed = talix::db::parseSqlParams(statement);
    QString text = parsed.text;
    for (qsizetype i = parsed.names.size(); i >= 1; --i) {
        const QString name = parsed.names.at(i - 1).toLower();
        const QString literal =
            name == u"codigo_empresa"_s ? QString::number(company.toInt()) : u"'S'"_s;
        text.replace(u"$"_s + QString::number(i), literal);
    }
    std::printf("%s;\n", qPrintable(text));
    return 0;
}

// A listing report of 1,000 requests, as the request list prints its grid, written to PDF.
int listing(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    talix::db::Database host(u"Data_Base"_s);
    host.setParams(connectionParams());
    host.open();
    {
        talix::db::Query q(&host);
        q.setSqlText(u"SET ROLE talix_user"_s);
        q.execSql();
        q.setSqlText(u"SELECT pkg_talix.set_empresa(1)"_s);
        q.execSql();
    }
    talix::DataModule_Library = new talix::TDataModule_Library;
    talix::DataModule_Library->Database1->adopt(host.handle());

    talix::db::Query requests(&talix::dataBase());
    requests.setSqlText(
        u"SELECT ano_solicitacao, numero_solicitacao, data, material, quantidade, "
        u"unidade_medida, codigo_usuario, aprovado FROM talix_mat.v_solicitacao_compra_aberto "
        u"ORDER BY ano_solicitacao, numero_solicitacao LIMIT 1000"_s);
    requests.open();
    talix::DBGrid grid;
    grid.setQuery(&requests);
    auto column = [](const char *field, const char *title, int width) {
        talix::db::ColumnSpec c;
        c.fieldName = QString::fromLatin1(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        return c;
    };
    grid.setColumns({column("numero_solicitacao", "Solicitação", 80), column("data", "Data", 120),
                     column("material", "Material", 230), column("quantidade", "Quantidade", 80),
                     column("unidade_medida", "Un.", 60),
                     column("codigo_usuario", "Solicitante", 100),
                     column("aprovado", "Situação", 60)});
    QTemporaryDir dir;
    const long before = peakRssKb();
    QElapsedTimer t;
    t.start();
    talix::TF_Listagem report;
    report.CriaRelatorio(&grid);
    report.setTitle(u"Listagem Solicitação de Compra"_s);
    const int pages = report.exportPdf(dir.filePath(u"listagem.pdf"_s));
    figure("listing_1000_pdf", t.nsecsElapsed() / 1e6, "ms");
    figure("listing_1000_pages", pages, "pages");
    figure("listing_1000_rows", requests.recordCount(), "rows");
    figure("listing_1000_peak_rss", peakRssKb(), "KiB");
    figure("listing_1000_rss_growth", peakRssKb() - before, "KiB");
    requests.close();
    delete talix::DataModule_Library;
    talix::DataModule_Library = nullptr;
    return 0;
}

// The statement the pending list runs, with the values it binds written in, so that psql runs
// exactly the same query. The values come from the bench's own command line.
// The history window opened from the pending screen: the filter over the period from
// TALIX_BENCH_FROM (dd/mm/yyyy) to today, to the first rows on screen; then, with
// TALIX_BENCH_CANCEL=n, the first n decisions of the list cancelled.
int history(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int toCancel = qEnvironmentVariableIntValue("TALIX_BENCH_CANCEL");
    Host host;
    if (!host.start())
        return 1;
    host.executa(0, 0, 0);
    QWidget *screen = visibleWindow("TF_Aprovacao_Solicitacao_Novo");
    auto *confirmadas = screen ? screen->findChild<QAbstractButton *>(u"b_solicitacao"_s) : nullptr;
    if (!confirmadas) {
        std::fprintf(stderr, "talix-bench: no pending screen\n");
        return 1;
    }
    int status = 0;
    QTimer::singleShot(0, [&] {
        when([] { return visibleWindow("TF_Aprovacao_Solicitacao_Novo_Detalhe") != nullptr; },
             [&] {
                 QWidget *history = visibleWindow("TF_Aprovacao_Solicitacao_Novo_Detalhe");
                 auto *grid = history->findChild<QAbstractItemView *>(u"DBGrid1"_s);
                 history->findChild<QLineEdit *>(u"DateEdit1"_s)
                     ->setText(qEnvironmentVariable("TALIX_BENCH_FROM"));
                 QElapsedTimer t;
                 t.start();
                 history->findChild<QAbstractButton *>(u"SpeedButton1"_s)->click();
                 grid->repaint();
                 figure("history_filter_first_rows", t.nsecsElapsed() / 1e6, "ms");
                 if (grid->model()->rowCount() == 0) {
                     std::fprintf(stderr, "talix-bench: the history showed no rows\n");
                     status = 1;
                 } else if (toCancel > 0) {
                     selectFirstRows(grid, toCancel);
                     figure("cancel_window_total", timedDecision(history, u"B_Cancela"_s), "ms");
                 }
                 history->close();
             });
        confirmadas->click(); // the history runs modally inside
        QCoreApplication::quit();
    });
    status = qMax(status, app.exec());
    screen->close();
    host.stop();
    return status;
}

// The statement a list runs, with the values it binds written in, so that psql runs exactly
// the same query. The values come from the bench's own command line.
QString withValues(const QStringList &statement,
                   const std::function<QString(const QString &)> &value)
{
    const talix::db::ParsedSql parsed = talix::db::parseSqlParams(statement.join(u'\n'));
    QString text = parsed.text;
    for (qsizetype i = parsed.names.size(); i >= 1; --i)
        text.replace(u"$"_s + QString::number(i), value(parsed.names.at(i - 1).toLower()));
    return text;
}

QString quoted(const QString &text)
{
    return u"'"_s + QString(text).replace(u"'"_s, u"''"_s) + u"'"_s;
}

int pendingSql(const QString &user, const QString &company)
{
    const QString text = withValues(talix::approvalsql::Q_Aguardando, [&](const QString &name) {
        return name == u"codigo_empresa"_s ? QString::number(company.toInt()) : quoted(user);
    });
    std::printf("%s;\n", qPrintable(text));
    return 0;
}

int historySql(const QString &user, const QString &company, const QString &from, const QString &to)
{
    const QString text = withValues(talix::approvalsql::Q_Aprovada, [&](const QString &name) {
        if (name == u"codigo_empresa"_s)
            return QString::number(company.toInt());
        if (name == u"inicio"_s || name == u"final"_s) {
            const QDate date = QDate::fromString(name == u"inicio"_s ? from : to, u"yyyy-MM-dd"_s);
            return quoted(date.toString(u"yyyy-MM-dd"_s));
        }
        if (name == u"aprovada"_s)
            return u"'S'"_s;
        if (name == u"nao_aprovada"_s)
            return u"'N'"_s;
        return quoted(user);
    });
    std::printf("%s;\n", qPrintable(text));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    try {
        if (what == "first-rowset")
            return firstRowset();
        if (what == "window")
            return window(argc, argv);
        if (what == "listing")
            return listing(argc, argv);
        if (what == "approve-writes")
            return approveWrites(argc, argv);
        if (what == "list-filter")
            return listFilter(argc, argv);
        if (what == "list-filter-sql" && argc == 3)
            return listFilterSql(QString::fromLocal8Bit(argv[2]));
        if (what == "history")
            return history(argc, argv);
        if (what == "pending-sql" && argc == 4)
            return pendingSql(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (what == "details")
            return talix::bench::details(argc, argv);
        if (what == "pending-all")
            return talix::bench::pendingAll(argc, argv);
        if (what == "details-sql" && argc == 5)
            return talix::bench::detailsSql(QString::fromLocal8Bit(argv[2]),
                                            QString::fromLocal8Bit(argv[3]),
                                            QString::fromLocal8Bit(argv[4]));
        if (what == "history-sql" && argc == 6)
            return historySql(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                              QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    } catch (const talix::db::DbError &e) {
        std::fprintf(stderr, "talix-bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: talix-bench first-rowset|window|history|pending-sql USER COMPANY"
                         "|history-sql USER COMPANY FROM TO|details|details-sql YEAR NUMBER COMPANY"
                         "|listing|list-filter|list-filter-sql COMPANY|approve-writes\n");
    return 2;
}
