// Figures of the benchmark, one line each: "name value unit". Runs against the large
// database that bench/run builds; connection from TALIX_DB_SERVER / TALIX_DB_NAME, login from
// TALIX_LOGIN_USER / TALIX_LOGIN_PASSWORD.
//   talix-bench first-rowset   open the first rowset of the requests table (1,000,000 rows)
//   talix-bench window         the pending approvals screen through the real module
//   talix-bench pending-sql USER COMPANY   the pending list's statement with those values, for psql
//   talix-bench listing        a listing report of 1,000 requests written to PDF
//   talix-bench list-filter    a filter on the request list (the module's own screen) to its
//                              first rows on screen
//   talix-bench list-filter-sql COMPANY    that filter's statement with its values, for psql
#include "approval/ApprovalSql.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/FilterStatement.h"
#include "framework/TF_Listagem.h"
#include "framework/Widgets.h"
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

namespace {

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void figure(const char *name, double value, const char *unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

QStringList connectionParams()
{
    return {u"SERVER NAME="_s + qEnvironmentVariable("TALIX_DB_SERVER"),
            u"DATABASE NAME="_s + qEnvironmentVariable("TALIX_DB_NAME"),
            u"USER NAME="_s + qEnvironmentVariable("TALIX_LOGIN_USER"),
            u"PASSWORD="_s + qEnvironmentVariable("TALIX_LOGIN_PASSWORD")};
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

QWidget *visibleWindow(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const QByteArray name = w->metaObject()->className();
        if (w->isVisible() &&
            (name == className || name.endsWith(QByteArray(QByteArray("::") + className))))
            return w;
    }
    return nullptr;
}

int window(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int toApprove = qEnvironmentVariableIntValue("TALIX_BENCH_APPROVE");

    talix::db::Database host(u"Data_Base"_s);
    host.setParams(connectionParams());
    host.open();
    host.removeParam(u"PASSWORD"_s);
    {
        talix::db::Query q(&host);
        q.setSqlText(u"SET ROLE talix_user"_s);
        q.execSql();
        q.setSqlText(u"SELECT pkg_talix.set_empresa(:empresa)"_s);
        q.param(u"empresa"_s).setAsFloat(qEnvironmentVariableIntValue("TALIX_BENCH_COMPANY"));
        q.execSql();
        q.setSqlText(
            u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:n, :v, :o)"_s);
        int order = 0;
        for (const QString &line : host.params()) {
            q.param(u"n"_s).setAsString(u"*BDE*"_s + line.section(u'=', 0, 0));
            q.param(u"v"_s).setAsString(line.section(u'=', 1));
            q.param(u"o"_s).setAsFloat(++order);
            q.execSql();
        }
    }

    QLibrary module(QCoreApplication::applicationDirPath() + u"/libconfirma_compra.so"_s);
    if (!module.load()) {
        std::fprintf(stderr, "talix-bench: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    auto dbSync = reinterpret_cast<void (*)(uint32_t, void *, uint32_t)>(module.resolve("DBSync"));
    auto executa = reinterpret_cast<void (*)(uint32_t, uint8_t, uint32_t)>(
        module.resolve("executa_confirma_compra"));
    auto libExit =
        reinterpret_cast<void (*)(uint32_t, uint32_t, uint32_t)>(module.resolve("LibExit"));
    dbSync(0, host.handle(), 0);

    QElapsedTimer t;
    t.start();
    executa(0, 0, 0);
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
            while (grid->model()->rowCount() < toApprove && grid->model()->canFetchMore({}))
                grid->model()->fetchMore({});
            grid->setFocus();
            QItemSelection selection(
                grid->model()->index(0, 0),
                grid->model()->index(toApprove - 1, grid->model()->columnCount() - 1));
            grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
            auto *approve = screen->findChild<QAbstractButton *>(u"B_Aprova"_s);
            QElapsedTimer decision;
            when([] { return visibleWindow("TF_Login_Confirmacao") != nullptr; },
                 [&] {
                     QWidget *login = visibleWindow("TF_Login_Confirmacao");
                     login->findChild<QLineEdit *>(u"Senha"_s)
                         ->setText(qEnvironmentVariable("TALIX_LOGIN_PASSWORD"));
                     decision.start();
                     login->findChild<QAbstractButton *>(u"B_OK"_s)->click();
                 });
            approve->click(); // returns when the decision and the re-read are done
            figure("approve_window_total", decision.nsecsElapsed() / 1e6, "ms");
            QCoreApplication::quit();
        });
        status = app.exec();
    }
    screen->close();
    libExit(0, 0, 0);
    module.unload();
    return status;
}

// The filter the bench applies to the request list: waiting requests of a large quantity, the
// latest first.
const QString kListCriterion = u"\"situacao\" = 'Aguardando' AND \"quantidade\" > 95"_s;
const QString kListOrdering = u"\"data desc\""_s;

// The host's side before the module runs: role, company, the session rows; TELA asks the
// module's entry point for the request list.
void prepareHostSession(talix::db::Database &host)
{
    talix::db::Query q(&host);
    q.setSqlText(u"SET ROLE talix_user"_s);
    q.execSql();
    q.setSqlText(u"SELECT pkg_talix.set_empresa(:empresa)"_s);
    q.param(u"empresa"_s).setAsFloat(qEnvironmentVariableIntValue("TALIX_BENCH_COMPANY"));
    q.execSql();
    q.setSqlText(u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:n, :v, :o)"_s);
    int order = 0;
    for (const QString &line : host.params() + QStringList{u"TELA=SOLICITACAO_COMPRA"_s}) {
        q.param(u"n"_s).setAsString(u"*BDE*"_s + line.section(u'=', 0, 0));
        q.param(u"v"_s).setAsString(line.section(u'=', 1));
        q.param(u"o"_s).setAsFloat(++order);
        q.execSql();
    }
}

// From "OK" in the request list's filter dialog to the filtered list's first rows on screen.
int listFilter(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    talix::db::Database host(u"Data_Base"_s);
    host.setParams(connectionParams());
    host.open();
    host.removeParam(u"PASSWORD"_s);
    prepareHostSession(host);

    QLibrary module(QCoreApplication::applicationDirPath() + u"/libconfirma_compra.so"_s);
    if (!module.load()) {
        std::fprintf(stderr, "talix-bench: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    auto dbSync = reinterpret_cast<void (*)(uint32_t, void *, uint32_t)>(module.resolve("DBSync"));
    auto lista = reinterpret_cast<void (*)(uint32_t, uint8_t, uint32_t)>(
        module.resolve("executa_confirma_compra"));
    auto libExit =
        reinterpret_cast<void (*)(uint32_t, uint32_t, uint32_t)>(module.resolve("LibExit"));
    if (!dbSync || !lista || !libExit) {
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
int pendingSql(const QString &user, const QString &company)
{
    const talix::db::ParsedSql parsed =
        talix::db::parseSqlParams(talix::approvalsql::Q_Aguardando.join(u'\n'));
    QString text = parsed.text;
    for (qsizetype i = parsed.names.size(); i >= 1; --i) {
        const QString name = parsed.names.at(i - 1).toLower();
        QString literal;
        if (name == u"codigo_empresa"_s)
            literal = QString::number(company.toInt());
        else
            literal = u"'"_s + QString(user).replace(u"'"_s, u"''"_s) + u"'"_s;
        text.replace(u"$"_s + QString::number(i), literal);
    }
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
        if (what == "list-filter")
            return listFilter(argc, argv);
        if (what == "list-filter-sql" && argc == 3)
            return listFilterSql(QString::fromLocal8Bit(argv[2]));
        if (what == "pending-sql" && argc == 4)
            return pendingSql(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const talix::db::DbError &e) {
        std::fprintf(stderr, "talix-bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: talix-bench first-rowset|window|listing|list-filter|"
                         "list-filter-sql COMPANY|pending-sql USER COMPANY\n");
    return 2;
}
