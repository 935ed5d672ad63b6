// The purchase request list as a screen: its grid, its record commands under the permission
// flags, filtering over its parameterised statement, and its printed listing.
#include "data/DataModule_Library.h"
#include "dbaccess/Query.h"
#include "framework/Prompts.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/Widgets.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"
#include "tests/support/Modals.h"
#include "tests/support/PdfReader.h"
#include "tests/support/QueryRows.h"

#include <QAction>
#include <QHeaderView>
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

    // As the module's entry point opens it: every stage, the session's company.
    void openList(const QString &permissions)
    {
        server().exec(u"INSERT INTO talix.usuario_permissao (usuario, no_insert, no_update, "
                      u"no_delete) VALUES ('APROVADOR', %1)"_s.arg(permissions));
        m_lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        F_Solicitacao_Compra2_Novo = m_lista.get();
        for (const QString &flag :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            q().param(flag).setAsString(u"S"_s);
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
};

QTEST_MAIN(TestListaSolicitacoes)
#include "tst_lista_solicitacoes.moc"
