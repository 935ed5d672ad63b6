// The purchase request list as a screen: its grid, its record commands under the permission
// flags, filtering over its parameterised statement, and its printed listing.
#include "data/DataModule_Library.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/windows/TF_FiltroGlobal.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"
#include "tests/support/Modals.h"
#include "tests/support/PdfReader.h"
#include "tests/support/QueryRows.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

class TestListaSolicitacoes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> m_lista;
    QTemporaryDir m_dir;

    TestDatabase &server() { return m_module->server(); }
    db::Query &q() { return *m_lista->Q_Solicitacao_Compra; }

    // As the module's entry point opens it: every stage, the session's company, the user's own
    // requests first.
    void openList(const QString &permissions)
    {
        server().exec(u"INSERT INTO talix.usuario_permissao (usuario, no_insert, no_update, "
                      u"no_delete) VALUES ('APROVADOR', %1)"_s.arg(permissions));
        m_lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        F_Solicitacao_Compra2_Novo = m_lista.get();
        for (const QString &flag :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            q().param(flag).setAsString(u"S"_s);
        m_lista->listOwnFirst();
        m_lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_lista.get()));
        QVERIFY(q().isActive());
    }

    QList<int> numeros()
    {
        QList<int> out = intColumn(q(), u"NUMERO_SOLICITACAO"_s);
        std::sort(out.begin(), out.end());
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        server().exec(kRequestsFixture);
    }
    void cleanup()
    {
        if (DataModule_Library)
            DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
        m_lista.reset();
        F_Solicitacao_Compra2_Novo = nullptr;
        m_module.reset();
    }

    void gridShowsWhatAUserNeeds()
    {
        openList(u"0, 0, 0"_s);
        QCOMPARE(m_lista->windowTitle(), u"Solicitação de Compra"_s);
        QStringList titles;
        for (int c = 0; c < m_lista->DBGrid1->model()->columnCount(); ++c)
            titles << m_lista->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles,
                 (QStringList{u"Ano"_s, u"Solicitação"_s, u"Data"_s, u"Material"_s, u"Quantidade"_s,
                              u"Unidade"_s, u"Solicitante"_s, u"Situação"_s}));
        QCOMPARE(numeros(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 9})); // company 1 only
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 5));
        QCOMPARE(q().fieldByName(u"SOLICITANTE"_s).asString(), u"Sara Solicitante"_s);
        QCOMPARE(q().fieldByName(u"SITUACAO"_s).asString(), u"Comprada"_s);
        QCOMPARE(q().fieldByName(u"MATERIAL"_s).asString(), u"Parafuso sextavado"_s);
        QVERIFY(m_lista->B_Print->isEnabled());
        QVERIFY(m_lista->Imprime1->isEnabled());
        QVERIFY(m_lista->B_Filtro->isEnabled());
    }

    // Without permissions the record commands narrow down to viewing; the view opens the
    // current request read-only.
    void recordCommandsFollowThePermissions()
    {
        openList(u"1, 1, 1"_s);
        QVERIFY(!m_lista->B_Novo->isEnabled());
        QVERIFY(!m_lista->Novo1->isEnabled());
        QVERIFY(!m_lista->B_Exclui->isEnabled());
        QVERIFY(!m_lista->Exclui1->isEnabled());
        QCOMPARE(m_lista->B_Altera->text(), u"&Visualiza"_s);
        QVERIFY(m_lista->B_Altera->isEnabled());
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 3));
        const QString count = u"SELECT count(*) FROM talix_mat.solicitacao_compra"_s;
        const int before = server().scalar(count).toInt();
        bool readOnly = false;
        int numero = 0;
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *detalhe = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
            QVERIFY(detalhe);
            numero = q().fieldByName(u"NUMERO_SOLICITACAO"_s).asInteger();
            readOnly = !detalhe->B_Grava->isEnabled();
            detalhe->close();
        });
        modals.run([&] { m_lista->B_Altera->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(numero, 3);
        QVERIFY(readOnly);
        QCOMPARE(server().scalar(count).toInt(), before);
    }

    // "Visualiza" as often as it is used: nothing of the request or its attachments can be
    // changed, the attachments can be gone through and opened, and a new request afterwards
    // gets every control back.
    void viewModeIsReadOnlyEveryTime()
    {
        openList(u"0, 1, 0"_s);
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 1)); // three attachments
        const QString snapshot =
            u"SELECT md5(string_agg(s::text, '|' ORDER BY numero_solicitacao)) || "
            "(SELECT md5(string_agg(a::text, '|' ORDER BY id_solicitacao_compra_anexos))"
            "   FROM talix_mat.solicitacao_compra_anexos a)"
            "  FROM talix_mat.solicitacao_compra s"_s;
        const QString before = server().scalar(snapshot).toString();
        for (int round = 1; round <= 3; ++round) {
            Modals modals;
            modals.then([&](QWidget *w) {
                auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
                for (QLineEdit *e : d.findChildren<QLineEdit *>())
                    if (e->isVisible() && e->isEnabled())
                        QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
                QVERIFY(d.DBMemo1->isReadOnly() && d.DBMemo2->isReadOnly());
                QVERIFY(!d.DBCheckBox1->isEnabled());
                QVERIFY(!d.AdrockDBRadioGroup1->isEnabled());
                QVERIFY(!d.B_AdicionaAnexo->isEnabled() && !d.B_ExcluiAnexo->isEnabled());
                QVERIFY(!d.Adiciona1->isEnabled() && !d.Exclui1->isEnabled());
                QVERIFY(!d.B_Grava->isEnabled() && !d.Grava1->isEnabled());
                // typed into, ticked: nothing changes
                d.DBMemo1->setFocus();
                QTest::keyClicks(d.DBMemo1, u"xyz"_s);
                QCOMPARE(d.DBMemo1->toPlainText(), u"Reposição do estoque mínimo."_s);
                QTest::keyClicks(d.DBEdit7, u"9"_s);
                QCOMPARE(d.DBEdit7->text(), u"1"_s);
                // the attachments: every row reachable, none editable
                d.PageControl1->setCurrentWidget(d.TabSheet2);
                QVERIFY(d.cxGrid5->isEnabled());
                // built before its tab took it, yet in the window's font: titles and rows
                // sized like the history's grid, not the application's larger default
                QCOMPARE(d.cxGrid5->font(), d.font());
                QCOMPARE(d.cxGrid5->verticalHeader()->defaultSectionSize(),
                         d.cxGridHistorico->verticalHeader()->defaultSectionSize());
                QCOMPARE(d.Q_Anexos->recordCount(), 3);
                d.cxGrid5->setFocus();
                QTest::keyClick(d.cxGrid5, Qt::Key_Down);
                QCOMPARE(d.Q_Anexos->currentRow(), 1);
                QVERIFY(d.B_VisualizaAnexo->isEnabled() && d.VisualizaAnexo1->isEnabled());
                const QModelIndex flag = d.cxGrid5->model()->index(0, 2);
                QVERIFY(!(flag.flags() & Qt::ItemIsEditable));
                QTest::mouseClick(d.cxGrid5->viewport(), Qt::LeftButton, {},
                                  d.cxGrid5->visualRect(flag).center());
                QTest::keyClicks(d.cxGrid5, u"abc"_s);
                QCOMPARE(d.Q_Anexos->state(), db::DataSetState::Browse);
                QVERIFY(!d.Q_Anexos->updatesPending());
                d.close();
            });
            modals.run([&] { m_lista->B_Altera->click(); });
            QVERIFY(modals.clean());
        }
        QCOMPARE(server().scalar(snapshot).toString(), before);

        // a new request: the controls are back
        server().exec(u"UPDATE talix.usuario_permissao SET no_update = 0"_s);
        Modals novo;
        novo.then([&](QWidget *w) {
            auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
            QVERIFY(!d.DBMemo1->isReadOnly());
            QVERIFY(!d.DBEdit3->isReadOnly());
            QVERIFY(d.DBCheckBox1->isEnabled());
            QVERIFY(d.B_Grava->isEnabled() && d.Grava1->isEnabled() && d.Novo1->isEnabled());
            QVERIFY(d.SpeedButton6->isEnabled());
            QVERIFY(d.AdrockDBRadioGroup1->isEnabled());
            QCOMPARE(d.SavedObjectsCount, 0);
            prompts::Script discard;
            discard.answer(prompts::Button::No);
            d.close();
        });
        novo.run([&] { m_lista->B_Novo->click(); });
        QVERIFY(novo.clean());
    }

    // A request without decisions: its history says so in one text, not over the grids'
    // general one, under titles as wide as designed.
    void historyWithoutDecisionsShowsOneText()
    {
        openList(u"0, 1, 0"_s);
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 1));
        Modals modals;
        modals.then([&](QWidget *w) {
            auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
            d.PageControl1->setCurrentWidget(d.TabSheet3);
            QTRY_VERIFY(d.Q_Historico->isActive());
            CxGrid &grid = *d.cxGridHistorico;
            QCOMPARE(grid.model()->rowCount(), 0);
            // no rows to fit the columns to: the titles keep their designed room
            for (int c = 0; c < grid.model()->columnCount(); ++c)
                QVERIFY2(grid.columnWidth(c) >= grid.queryModel()->columns().at(c).width,
                         qPrintable(grid.model()->headerData(c, Qt::Horizontal).toString()));
            QCOMPARE(grid.placeholderText(), u"Nenhuma decisão registrada para esta solicitação"_s);
            // drawn as the window shows it, and with the general text taken away: the same
            const QImage shown = grid.viewport()->grab().toImage();
            grid.setNoDataText(u""_s);
            QCOMPARE(grid.viewport()->grab().toImage(), shown);
            d.close();
        });
        modals.run([&] { m_lista->B_Altera->click(); });
        QVERIFY(modals.clean());
    }

    // The list's statement has a company parameter twice and five stage flags: the check and
    // the new statement carry them all.
    void filterOverTheListsParameters()
    {
        openList(u"1, 1, 1"_s);
        q().close();
        q().param(u"COMPRADA"_s).setAsString(u"N"_s);
        q().open();
        QCOMPARE(numeros(), (QList<int>{1, 2, 3, 4, 6, 7, 9}));
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            QVERIFY(f);
            f->MemoWhere->setPlainText(u"\"quantidade\" >= 4 AND \"situacao\" = 'Aguardando'"_s);
            f->B_OK->click();
        });
        modals.run([&] { m_lista->B_Filtro->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(numeros(), (QList<int>{2, 3, 9}));
        QCOMPARE(q().param(u"CODIGO_EMPRESA"_s).value().toDouble(), 1.0);
        QCOMPARE(q().param(u"COMPRADA"_s).value().toString(), u"N"_s);
    }

    // The list's request date holds a time of day: a period of one day typed in the filter
    // takes every request of that day, not only one entered at midnight.
    void filterPeriodTakesWholeDays()
    {
        server().exec(uR"(
            UPDATE talix_mat.solicitacao_compra SET data = CASE numero_solicitacao
                WHEN 1 THEN TIMESTAMP '2026-12-17 23:59:59' WHEN 2 THEN TIMESTAMP '2026-12-18 00:00:00'
                WHEN 3 THEN TIMESTAMP '2026-12-18 09:30:00' WHEN 4 THEN TIMESTAMP '2026-12-18 23:59:59'
                WHEN 6 THEN TIMESTAMP '2026-12-19 00:00:00' ELSE TIMESTAMP '2026-01-05 10:00:00' END;)"_s);
        openList(u"1, 1, 1"_s);
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            QVERIFY(f);
            const auto found = f->ListFieldWhere->findItems(u"data"_s, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            f->ListFieldWhere->setCurrentItem(found.first());
            prompts::Script script;
            script.input(u"18/12/2026"_s).input(u"18/12/2026"_s);
            f->SpeedButton12->click();
            QCOMPARE(script.shown().size(), 2);
            f->B_OK->click();
        });
        modals.run([&] { m_lista->B_Filtro->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(numeros(), (QList<int>{2, 3, 4}));
    }

    // A clicked title shows its arrow, from the first click on; a filter without rows says so,
    // in the session's language.
    void titleArrowAndEmptyFilter()
    {
        openList(u"1, 1, 1"_s);
        QHeaderView *header = m_lista->DBGrid1->horizontalHeader();
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), -1); // no ordering of its own
        for (int click = 0; click < 2; ++click) {
            const int x = header->sectionViewportPosition(3) + header->sectionSize(3) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
            QCOMPARE(header->sortIndicatorSection(), 3);
            QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder); // always ascending
        }
        QVERIFY(q().sqlText().endsWith(u"ORDER BY \"material\""_s));

        Modals modals;
        modals.then([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            QVERIFY(f);
            f->MemoWhere->setPlainText(u"\"quantidade\" > 1000000"_s);
            f->B_OK->click();
        });
        modals.run([&] { m_lista->B_Filtro->click(); });
        QVERIFY(modals.clean());
        QVERIFY(q().isActive());
        QVERIFY(q().isEmpty());
        QCOMPARE(m_lista->DBGrid1->emptyText(), u"Nenhuma solicitação encontrada para o filtro"_s);
        QCOMPARE(header->sortIndicatorSection(), 3); // the filter kept the ordering
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
        QTRY_COMPARE(m_lista->DBGrid1->emptyText(), u"No request found for the filter"_s);
    }

    // Eight columns do not fit a portrait page: the listing turns landscape and keeps them.
    void printsTheListAsALandscapeListing()
    {
        openList(u"1, 1, 1"_s);
        const QString file = m_dir.filePath(u"lista.pdf"_s);
        prompts::Script script;
        script.fileName(file);
        QString caption;
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(preview);
            caption = preview->windowTitle();
            preview->findChild<QAction *>(u"salvarPdfAction"_s)->trigger();
            preview->reject();
        });
        modals.run([&] { m_lista->B_Print->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(caption, u"Listagem Solicitação de Compra"_s);
        const PdfDocument pdf = readPdf(file);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(qAbs(pdf.pages[0].width() - 297) < 1);
        for (const QString &word : {u"Listagem"_s, u"Solicitante"_s, u"Situação"_s, u"Sara"_s,
                                    u"Comprada"_s, u"Parafuso"_s})
            QVERIFY2(!pdf.all(word).isEmpty(), qPrintable(word));
        // headings in the grid's order, left to right
        QVERIFY(pdf.first(u"Ano"_s).box.left() < pdf.first(u"Material"_s).box.left());
        QVERIFY(pdf.first(u"Material"_s).box.left() < pdf.first(u"Situação"_s).box.left());
    }

    // The state column prints what the grid draws for each row, who decided and when, in the
    // user's language; not the server's Portuguese word.
    void printsEachStateAsTheGridShowsIt_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("serverWord");
        QTest::newRow("Portuguese") << 1
                                    << QStringList{u"Aprovada por ASOUZA em 14/12/2026"_s,
                                                   u"Não aprovada por ASOUZA em 18/12/2026"_s,
                                                   u"Aguardando (redirecionada para FROCHA)"_s}
                                    << QString();
        QTest::newRow("Spanish") << 2
                                 << QStringList{u"Aprobada por ASOUZA el 14/12/2026"_s,
                                                u"No aprobada por ASOUZA el 18/12/2026"_s,
                                                u"En espera (redirigida a FROCHA)"_s}
                                 << u"Aguardando"_s;
    }
    void printsEachStateAsTheGridShowsIt()
    {
        QFETCH(int, language);
        QFETCH(QStringList, printed);
        QFETCH(QString, serverWord);
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET autorizante = 'ASOUZA', "
            u"data_aprovacao = DATE '2026-12-14' WHERE numero_solicitacao = 4;"
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante = 'ASOUZA', "
            u"data_aprovacao = DATE '2026-12-18' WHERE numero_solicitacao = 3;"
            u"UPDATE talix_mat.solicitacao_compra SET usuario_redirecionamento = 'FROCHA' "
            u"WHERE numero_solicitacao = 2"_s);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
        openList(u"1, 1, 1"_s);
        // widened, as a user does to read the states whole; the print takes the grid's widths
        m_lista->DBGrid1->setColumnWidth(7, 230);
        const QString file = m_dir.filePath(u"estados%1.pdf"_s.arg(language));
        prompts::Script script;
        script.fileName(file);
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(preview);
            preview->findChild<QAction *>(u"salvarPdfAction"_s)->trigger();
            preview->reject();
        });
        modals.run([&] { m_lista->B_Print->click(); });
        QVERIFY(modals.clean());
        const QString text = readPdf(file).layoutText;
        for (const QString &state : printed)
            QVERIFY2(text.contains(state), qPrintable(state + u"\n"_s + text));
        if (!serverWord.isEmpty())
            QVERIFY2(!text.contains(serverWord), qPrintable(text));
    }
};

QTEST_MAIN(TestListaSolicitacoes)
#include "tst_lista_solicitacoes.moc"
