// The request window on a real X display: what "Visualiza" refuses to real clicks and keys,
// the attachments reached and opened by the mouse.
#include "data/DataModule_Library.h"
#include "dbaccess/Query.h"
#include "framework/Prompts.h"
#include "framework/Widgets.h"
#include "requests/AttachmentFiles.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"
#include "tests/support/Modals.h"
#include "tests/support/RealDisplay.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

class TestSolicitacaoKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;
    QTemporaryDir m_runtime;
    QStringList m_opened;
    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> m_lista;

    TestDatabase &server() { return m_module->server(); }
    db::Query &q() { return *m_lista->Q_Solicitacao_Compra; }

    void openList(const QString &permissions)
    {
        server().exec(u"INSERT INTO talix.usuario_permissao (usuario, no_insert, no_update, "
                      u"no_delete) VALUES ('APROVADOR', %1)"_s.arg(permissions));
        m_lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        F_Solicitacao_Compra2_Novo = m_lista.get();
        for (const QString &flag :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            q().param(flag).setAsString(u"S"_s);
        QVERIFY2(m_x.activate(m_lista.get()), m_x.why());
        QVERIFY(q().isActive());
    }

    QString snapshot()
    {
        return server()
            .scalar(u"SELECT md5(string_agg(s::text, '|' ORDER BY numero_solicitacao)) || "
                    "(SELECT md5(string_agg(a::text, '|' ORDER BY id_solicitacao_compra_anexos))"
                    "   FROM talix_mat.solicitacao_compra_anexos a)"
                    "  FROM talix_mat.solicitacao_compra s"_s)
            .toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_x.ready(), m_x.why());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        setAttachmentOpener([this](const QString &path, QWidget *) {
            m_opened << QFileInfo(path).fileName();
            return true;
        });
    }
    void cleanupTestCase() { setAttachmentOpener({}); }
    void init()
    {
        m_opened.clear();
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        server().exec(kRequestsFixture);
    }
    void cleanup()
    {
        m_lista.reset();
        F_Solicitacao_Compra2_Novo = nullptr;
        m_module.reset();
    }

    // Twice, since the second view mode is where the controls used to come back editable.
    void viewModeRefusesRealClicksAndKeys()
    {
        openList(u"0, 1, 0"_s);
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 1));
        const QString before = snapshot();
        prompts::Script script;
        for (int round = 1; round <= 2; ++round) {
            QString memo, numero;
            bool prioridade = false;
            int row = -1;
            Modals modals;
            modals.then([&](QWidget *w) {
                auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
                QVERIFY2(m_x.activate(&d), m_x.why());
                QVERIFY2(m_x.click(d.DBMemo1, QPoint(10, 8)), m_x.why());
                QVERIFY2(m_x.type(u"xyz"_s), m_x.why());
                memo = d.DBMemo1->toPlainText();
                QVERIFY2(m_x.click(d.DBCheckBox1, QPoint(8, d.DBCheckBox1->height() / 2)),
                         m_x.why());
                prioridade = d.DBCheckBox1->isChecked();
                QVERIFY2(m_x.click(d.DBEdit7, QPoint(10, 8)), m_x.why());
                QVERIFY2(m_x.type(u"77"_s), m_x.why());
                numero = d.DBEdit7->text();
                // the attachments: the third one by a real double click
                d.PageControl1->setCurrentWidget(d.TabSheet2);
                QTest::qWait(50);
                const QRect third = d.cxGrid5->visualRect(d.cxGrid5->model()->index(2, 3));
                QVERIFY2(m_x.doubleClick(d.cxGrid5->viewport(), third.center()), m_x.why());
                row = d.Q_Anexos->currentRow();
                // the supplier box of the first does not tick
                const QRect box = d.cxGrid5->visualRect(d.cxGrid5->model()->index(1, 2));
                QVERIFY2(m_x.click(d.cxGrid5->viewport(), box.center()), m_x.why());
                QVERIFY2(m_x.keys({u"F2"_s, u"a"_s, u"Return"_s}), m_x.why());
                QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
            });
            modals.run([&] { m_lista->B_Altera->click(); });
            QVERIFY(modals.clean());
            QCOMPARE(memo, u"Reposição do estoque mínimo."_s);
            QVERIFY(prioridade); // as stored
            QCOMPARE(numero, u"1"_s);
            QCOMPARE(row, 2);
        }
        QCOMPARE(m_opened, (QStringList{u"especificacao.txt"_s, u"especificacao.txt"_s}));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(snapshot(), before);
    }
};

QTEST_MAIN(TestSolicitacaoKeys)
#include "tst_solicitacao_keys.moc"
