// Figures of the read-only request view ("Detalhes"), one line each: "name value unit".
//   talix-bench details               from "&Detalhes" to the view shown with its figures,
//                                     through the real module: a first run, then five more
//   talix-bench details-sql Y N C     the statements that view sends for request Y/N read for
//                                     company C (0: any), with their values, for psql
#include "bench/BenchDetalhes.h"
#include "bench/BenchHost.h"

#include "data/DataSql.h"
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "requests/RequestsSql.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace talix::bench {

namespace {

// Polls inside whatever event loop runs (the view's modal loop) until `ready` holds.
void when(const std::function<bool()> &ready, const std::function<void()> &then)
{
    if (ready()) {
        then();
        return;
    }
    // The copies keep both functions alive after the caller's temporaries are gone. Each retry
    // starts from the event loop, so a long wait does not deepen the stack.
    QTimer::singleShot(0, [=] { when(ready, then); });
}

// A literal for psql of a value the access layer would bind.
QString literal(const QVariant &v)
{
    // A name without a value in the hash arrives here as an invalid QVariant and so becomes NULL.
    if (!v.isValid() || v.isNull())
        return u"NULL"_s;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Up to 15 significant digits, without a trailing ".0": the double 2024.0 is written as
        // 2024.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return u"'"_s + v.toDate().toString(Qt::ISODate) + u"'"_s;
    default:
        // Quotes inside the text are doubled: O'Brien becomes 'O''Brien'.
        return u"'"_s + v.toString().replace(u"'"_s, u"''"_s) + u"'"_s;
    }
}

// The statement with each :name written in as a literal.
QString withValues(const QStringList &lines, const QHash<QString, QVariant> &values)
{
    // The parsed text holds $1, $2 and so on, $1 standing for names[0]. Replacing runs from the
    // highest number down, since $1 would otherwise also hit the start of $12. Names are looked up
    // in lower case, so the keys of `values` must be lower case too.
    const db::ParsedSql parsed = db::parseSqlParams(lines.join(u'\n'));
    QString text = parsed.text;
    for (qsizetype i = parsed.names.size(); i >= 1; --i)
        text.replace(u"$"_s + QString::number(i),
                     literal(values.value(parsed.names.at(i - 1).toLower())));
    return text + u";"_s;
}

} // namespace

int details(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Declared after the application object because the library path is built from
    // applicationDirPath, which needs one.
    Host host;
    if (!host.start())
        return 1;
    host.executa(0, 0, 0);
    QWidget *screen = visibleWindow("TF_Aprovacao_Solicitacao_Novo");
    auto *grid = screen ? screen->findChild<QAbstractItemView *>(u"DBGrid1"_s) : nullptr;
    auto *button = screen ? screen->findChild<QAbstractButton *>(u"b_detalhe"_s) : nullptr;
    if (!grid || !button || grid->model()->rowCount() == 0) {
        std::fprintf(stderr, "talix-bench: the pending list did not show rows\n");
        return 1;
    }

    QList<double> runs;
    QString key;
    for (int run = 0; run < 6; ++run) {
        QElapsedTimer t;
        bool shown = false;
        // Armed before the click, because click does not return while the view is open. The view
        // is not there yet, so the first check fails and the polling goes on in the view's own
        // event loop.
        when([] { return visibleWindow("TF_Detalhe_Solicitacao_Compra2_Novo") != nullptr; },
             [&] {
                 QWidget *view = visibleWindow("TF_Detalhe_Solicitacao_Compra2_Novo");
                 // repaint draws at once instead of queuing a paint event, so the time taken next
                 // includes the drawing. Reading the fields comes after the measurement and is not
                 // counted.
                 view->repaint(); // on screen, figures included
                 runs << t.nsecsElapsed() / 1e6;
                 auto *ano = view->findChild<QLineEdit *>(u"DBEdit8"_s);
                 auto *numero = view->findChild<QLineEdit *>(u"DBEdit7"_s);
                 auto *stock = view->findChild<QLabel *>(u"stEstoqueInicial"_s);
                 key = ano->text() + u' ' + numero->text() + u' ' + stock->text();
                 shown = true;
                 // Ends the view's modal loop; without it the click below would never return and
                 // the next run could not start.
                 view->findChild<QAbstractButton *>(u"B_Sair"_s)->click();
             });
        t.start();
        button->click(); // returns when the view has closed
        // click also returns when no view opened, so its return alone does not prove a measurement
        // was taken.
        if (!shown) {
            std::fprintf(stderr, "talix-bench: the request view did not show\n");
            return 1;
        }
    }
    figure("details_first_view_shown", runs.first(), "ms");
    // The first run is reported apart and the median stands for the other five. Times of 12, 15,
    // 11, 14 and 13 sort to 11, 12, 13, 14, 15, and index 5 / 2 = 2 gives 13.
    QList<double> later = runs.mid(1);
    std::sort(later.begin(), later.end());
    figure("details_view_shown", later.at(later.size() / 2), "ms");
    std::printf("details_request %s\n", qPrintable(key));
    std::fflush(stdout);

    // The screen belongs to the module, so it is closed before stop unloads the library.
    screen->close();
    host.stop();
    return 0;
}

// Works on its own connection without loading the module. The request is read first, because its
// row decides which of the later statements are written and with what values. When there is no
// such request, the function returns 1 before anything reaches standard output.
int detailsSql(const QString &ano, const QString &numero, const QString &empresa)
{
    db::Database database(u"Data_Base"_s);
    database.setParams(connectionParams());
    database.open();

    QHash<QString, QVariant> v;
    v.insert(u"codigo_empresa"_s, empresa.toDouble());
    v.insert(u"chave"_s, ano.toDouble());
    v.insert(u"chave2"_s, numero.toDouble());
    const QStringList requestSql = requestssql::SolicitacaoPorChave;

    db::Query row(&database);
    // Runs the same text that is printed later, less the semicolon withValues puts at its end.
    row.setSqlText(withValues(requestSql, v).chopped(1));
    row.open();
    if (row.isEmpty()) {
        std::fprintf(stderr, "talix-bench: no request %s/%s\n", qPrintable(ano),
                     qPrintable(numero));
        return 1;
    }
    auto field = [&row](const char *name) -> const db::Field & {
        return row.fieldByName(QString::fromLatin1(name));
    };
    auto code = [&](const char *name) { return field(name).asFloat(); };

    QStringList out;
    out << datasql::EmpresaAtual + u";"_s << withValues(requestSql, v);
    auto configuration = [&](const QString &column) {
        // Works on a copy, so the shared statement keeps its placeholder for the next call. A
        // column name cannot be bound as a parameter, hence arg.
        QStringList sql = datasql::ValorConfiguracao;
        sql[0] = sql[0].arg(column);
        out << sql.join(u'\n') + u";"_s;
    };
    auto lookup = [&](const QString &table, const QString &column, const QString &key,
                      const QVariant &value) {
        // The first three lines of the statement take the column, the table and the key column in
        // turn; only the searched value goes through withValues.
        QStringList sql = datasql::BuscaValor;
        sql[0] = sql[0].arg(column);
        sql[1] = sql[1].arg(table);
        sql[2] = sql[2].arg(key);
        // The value goes in as text and is therefore quoted: code 12 is written as '12', not 12.
        out << withValues(sql, {{u"valor"_s, value.toString()}});
    };
    configuration(u"DATA_SOLICITACAO_COMPRA"_s);
    // A code of 0 gets no lookup; the same test guards the three lookups that follow.
    if (code("CODIGO_EMPRESA") != 0)
        lookup(u"TALIX_FIS.EMPRESA"_s, u"Razao_social"_s, u"Codigo_Empresa"_s,
               QString::number(code("CODIGO_EMPRESA"), 'g', 15));
    if (code("CODIGO_OBJETO_CUSTO_ORCAMENTO") != 0)
        lookup(u"TALIX_GER.OBJETO_CUSTO"_s, u"descricao"_s, u"codigo_objeto_custo"_s,
               QString::number(code("CODIGO_OBJETO_CUSTO_ORCAMENTO"), 'g', 15));
    if (code("CODIGO_EMPENHO") != 0)
        lookup(u"TALIX_GER.EMPENHO"_s, u"descricao"_s, u"codigo_empenho"_s,
               QString::number(code("CODIGO_EMPENHO"), 'g', 15));
    if (code("CODIGO_FUNCIONARIO") != 0)
        lookup(u"TALIX_RH.FUNCIONARIO"_s, u"nome"_s, u"codigo_funcionario"_s,
               QString::number(code("CODIGO_FUNCIONARIO"), 'g', 15));
    // Tested for null rather than 0, unlike the codes above: a warehouse with code 0 is still
    // looked up.
    if (!field("CODIGO_ALMOXARIFADO").isNull())
        lookup(u"TALIX_MAT.V_ALMOXARIFADO"_s, u"NOME"_s, u"CODIGO_ALMOXARIFADO"_s,
               field("CODIGO_ALMOXARIFADO").asString());
    // The stock panel is written only for a request that names a material. Codes go in as bare
    // numbers and the date as a quoted ISO date.
    if (!field("CODIGO_MATERIAL").isNull())
        out << withValues(requestssql::PainelEstoque,
                          {{u"codigo_almoxarifado"_s, code("CODIGO_ALMOXARIFADO")},
                           {u"codigo_material"_s, code("CODIGO_MATERIAL")},
                           {u"data_solicitacao"_s, field("DATA").asDate()},
                           {u"codigo_empresa"_s, code("CODIGO_EMPRESA")},
                           {u"ano_solicitacao"_s, code("ANO_SOLICITACAO")},
                           {u"numero_solicitacao"_s, code("NUMERO_SOLICITACAO")}});
    configuration(u"utiliza_replicacao_dados"_s);
    configuration(u"plano_contas_unificado"_s);
    // Written for every request found, whatever its row holds.
    out << withValues(requestssql::Q_Anexos,
                      {{u"ano_solicitacao"_s, code("ANO_SOLICITACAO")},
                       {u"numero_solicitacao"_s, code("NUMERO_SOLICITACAO")}});
    std::printf("%s\n", qPrintable(out.join(u'\n')));
    return 0;
}

} // namespace talix::bench
