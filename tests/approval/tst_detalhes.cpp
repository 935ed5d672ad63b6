// "&Detalhes" of the pending approvals window: the current request shown read-only in the
// request detail window, from every trigger, and nothing left behind or changed afterwards.
#include "approval/RequestView.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "requests/AttachmentFiles.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Material 101 has stock in warehouse 10; request 2025/1 has three attachments, the last one
// named to look like a picture.
const QString kFigures = uR"(
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES (10, 'Central', 1);
UPDATE talix_mat.material SET codigo_almoxarifado = 10 WHERE codigo_material = 101;
INSERT INTO talix_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo) VALUES (101, 10, 2, 40);
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo, quantidade,
                                         valor_unitario)
VALUES (1, 10, 101, date_trunc('month', localtimestamp) - interval '10 days', 'E', 25, 4.5);
INSERT INTO talix_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo) VALUES
  (2025, 1, 'orcamento.pdf', convert_to('%PDF orçamento', 'UTF8')),
  (2025, 1, 'C:\Fotos\foto.png', decode('89504e47', 'hex')),
  (2025, 1, E'\u202Egnp.exe', convert_to('MZ', 'UTF8'));
)"_s;

// Reads the request numbers by row index instead of stepping the query, and keeps the order of the
// list, which lets rowOf use a position in the result as a row.
QList<int> listed(const TF_Aprovacao_Solicitacao_Novo &w)
{
    QList<int> out;
    db::Query &q = *w.Q_Aguardando;
    const int column = q.fieldIndex(u"NUMERO_SOLICITACAO"_s);
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, column).toInt();
    return out;
}

// Gives -1 when the request is not listed. For a list of 1 and 11, request 11 is in row 1.
int rowOf(const TF_Aprovacao_Solicitacao_Novo &w, int numero)
{
    return int(listed(w).indexOf(numero));
}

// Picks a company through the combo's popup, as a user would, instead of setting a value. The row
// found by locate in Q_Empresa is used as the row of the combo's model, so the two must be in the
// same order.
void chooseCompany(TF_Aprovacao_Solicitacao_Novo &w, int codigo)
{
    db::Query &q = *w.Q_Empresa;
    QVERIFY(q.locate(u"CODIGO_EMPRESA"_s, double(codigo)));
    const int row = q.currentRow();
    w.combo_empresas->showPopup();
    w.combo_empresas->view()->setCurrentIndex(w.combo_empresas->model()->index(row, 0));
    QTest::keyClick(w.combo_empresas->view(), Qt::Key_Return);
}

// The request the view shows and the company it was read for.
struct Shown
{
    QString ano, numero;
    // Starts at -1 because 0 is a real value here: it is what gets bound when all companies are
    // chosen.
    double empresa = -1;
    QStringList figures;
    // -1 means the attachment query was not open, whereas 0 means it was open and had no records.
    int anexos = -1;
};

// Copies the values out while the window is open, so that tests can compare them after it has
// closed. If the modal is of another type, or the request window behind it is missing, the
// defaults come back and the caller's comparisons fail without a null pointer being followed.
Shown shownBy(QWidget *modal)
{
    Shown s;
    auto *d = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
    if (!d || !F_Solicitacao_Compra2_Novo)
        return s;
    s.ano = d->DBEdit8->text();
    s.numero = d->DBEdit7->text();
    // The company is taken from the parameter bound to the request window's query, since that is
    // what decides which company the request was read for.
    s.empresa = F_Solicitacao_Compra2_Novo->Q_Solicitacao_Compra->param(u"CODIGO_EMPRESA"_s)
                    .value()
                    .toDouble();
    s.figures = d->figureTexts();
    s.anexos = d->Q_Anexos->isActive() ? d->Q_Anexos->recordCount() : -1;
    return s;
}

} // namespace

// Each test opens the approvals window on a new module fixture, queues a handler for the modal
// window, triggers the view inside modals.run and then checks what the handler collected. The
// handler must close the window, as run does not get past it otherwise. The error log, the fixture
// and the list of opened paths are renewed for each test, while the runtime directory and the
// attachment opener serve the whole class.
class TestDetalhes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<ErrorLog> m_log;
    QTemporaryDir m_runtime;
    QStringList m_opened;

    TestDatabase &server() { return m_module->server(); }

    // Order matters: the approval data goes in before kFigures, which updates and refers to its
    // material 101 and request 2025/1, and the connection is set up before the window is built.
    // The caller owns the window, which as a local of the test is destroyed before cleanup drops
    // the fixture.
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> openAs(const QString &user)
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema, user);
        server().exec(kApprovalFixture);
        server().exec(kFigures);
        useHostConnection(*DataModule_Library->Database1, server(), m_module->host(), user);
        auto w = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the approvals window did not become active");
        return w;
    }

    // Nothing made for the view is left.
    static void verifyReleased(TF_Aprovacao_Solicitacao_Novo &w)
    {
        // Objects released with deleteLater stay alive until their DeferredDelete event is
        // handled. Delivering those events here keeps windows already due for deletion from being
        // counted as left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.findChildren<TF_Solicitacao_Compra2_Novo *>().isEmpty());
        QVERIFY(w.findChildren<TF_Detalhe_Solicitacao_Compra2_Novo *>().isEmpty());
        // The global pointers must be cleared as well, since shownBy and other users of them take
        // a non-null pointer for a live window.
        QVERIFY(!F_Solicitacao_Compra2_Novo);
        QVERIFY(!F_Detalhe_Solicitacao_Compra2_Novo);
    }

private slots:
    void initTestCase()
    {
        // Points the runtime directory at a temporary one, so attachment files are written below
        // m_runtime, where theViewChangesNothing expects them in talix-anexos.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // Replaces the opener with one that only notes the path and reports success, so no
        // external program starts. It captures this, which is why cleanupTestCase puts an empty
        // opener back.
        setAttachmentOpener([this](const QString &path, QWidget *) {
            m_opened << path;
            return true;
        });
    }
    void cleanupTestCase() { setAttachmentOpener({}); }
    void init()
    {
        m_log = std::make_unique<ErrorLog>();
        m_opened.clear();
    }
    void cleanup()
    {
        m_log.reset();
        m_module.reset();
    }

    void everyTriggerShowsTheCurrentRequest_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("toolbar button") << u"button"_s;
        QTest::newRow("double click on the row") << u"double click"_s;
        QTest::newRow("Ctrl+D") << u"keys"_s;
        QTest::newRow("pop-up entry") << u"menu"_s;
    }

    void everyTriggerShowsTheCurrentRequest()
    {
        QFETCH(QString, trigger);
        auto w = openAs(u"APROVADOR"_s);
        QCOMPARE(listed(*w), (QList<int>{1, 11}));
        // request 1 current and selected
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->model()->index(rowOf(*w, 1), 2));
        // The click makes request 1 current as well as selected, so each trigger below starts from
        // the same record and the state afterwards can be compared with it.
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        const QList<int> selection = w->DBGrid1->selectedRows();

        Shown shown;
        Modals modals;
        // Escape is sent only after the values are copied, because it closes the window they are
        // read from.
        modals.then([&](QWidget *modal) {
            shown = shownBy(modal);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        modals.run([&] {
            if (trigger == u"button"_s)
                QTest::mouseClick(w->b_detalhe, Qt::LeftButton);
            else if (trigger == u"double click"_s)
                QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            else if (trigger == u"keys"_s)
                QTest::keyClick(w->DBGrid1, Qt::Key_D, Qt::ControlModifier);
            else
                w->Detalhes1->trigger();
        });
        QVERIFY(modals.clean());
        QCOMPARE(modals.shown(), 1);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(shown.ano, u"2025"_s);
        QCOMPARE(shown.numero, u"1"_s);
        QCOMPARE(shown.empresa, 1.0); // the company chosen in the window
        // The expected figures come from the single stock movement in kFigures: an entry of 25
        // units at 4.5 each, shown with two decimals as 25.00 and 4.50. Indexes 0 and 8 are the
        // first and last of the nine figures.
        QCOMPARE(shown.figures.value(0), u"25.00"_s);
        QCOMPARE(shown.figures.value(8), u"4.50"_s);
        QCOMPARE(shown.anexos, 3);

        verifyReleased(*w);
        QCOMPARE(listed(*w), (QList<int>{1, 11}));
        // The view must leave the approvals window as it was: same list, same selection, same
        // current record, and buttons that can be used again.
        QCOMPARE(w->DBGrid1->selectedRows(), selection);
        QCOMPARE(w->Q_Aguardando->currentRow(), rowOf(*w, 1));
        QVERIFY(w->B_Aprova->isEnabled() && w->b_detalhe->isEnabled());
        QVERIFY(w->isVisible());
    }

    // With all companies chosen, the view is bound to company 0 and not to the company of the
    // request. Request 2 is absent from the list of company 1, and its own company name must still
    // appear in the window.
    void allCompaniesBindsCompanyZero()
    {
        auto w = openAs(u"APROVADOR"_s);
        chooseCompany(*w, 0);
        // Waits for the list to hold three requests, since the row looked up next is only valid in
        // the reloaded list.
        QTRY_COMPARE(listed(*w).size(), 3);
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(rowOf(*w, 2), 1));
        Shown shown;
        QString company;
        Modals modals;
        modals.then([&](QWidget *modal) {
            shown = shownBy(modal);
            company = static_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal)->Label8->text();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        modals.run([&] { w->b_detalhe->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(shown.empresa, 0.0);
        QCOMPARE(shown.numero, u"2"_s);
        QCOMPARE(company, u"Beta Indústria S.A."_s);
    }

    // CHEFE has nothing pending, so there is no current request to pass on. The window must still
    // open, with key 0/0, no number, nine figures of 0.00 and no attachments, and without
    // reporting an error.
    void anEmptyListShowsTheEmptyRecord()
    {
        auto w = openAs(u"CHEFE"_s);
        QCOMPARE(listed(*w), QList<int>{});
        for (const bool byKeys : {false, true}) {
            // The window is activated again on each pass, because the modal of the first pass took
            // the activation and the key press of the second needs it back.
            QApplication::setActiveWindow(w.get());
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            Shown shown;
            // Starts as true, so the later check fails if the handler never got to read the
            // button.
            bool pendingButton = true;
            QString key;
            Modals modals;
            modals.then([&](QWidget *modal) {
                shown = shownBy(modal);
                pendingButton = static_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal)
                                    ->B_SolicitacoesPendentes->isVisible();
                const db::Query &q = *F_Solicitacao_Compra2_Novo->Q_Solicitacao_Compra;
                // Takes the last two lines of the SQL, which hold the key conditions, and appends
                // the two bound values. The result for an empty list ends in '0/0', proving both
                // the conditions and what they were given.
                key = q.sqlText().section(u'\n', -2) + u' ' +
                      const_cast<db::Query &>(q).param(u"CHAVE"_s).value().toString() + u'/' +
                      const_cast<db::Query &>(q).param(u"CHAVE2"_s).value().toString();
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            modals.run([&] {
                if (byKeys)
                    QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
                else
                    QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
            });
            QVERIFY(modals.clean());
            QCOMPARE(modals.shown(), 1);
            QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
            QCOMPARE(key,
                     u"AND S.ANO_SOLICITACAO = :CHAVE\nAND S.NUMERO_SOLICITACAO = :CHAVE2 0/0"_s);
            QCOMPARE(shown.numero, QString());
            QCOMPARE(shown.figures, QStringList(9, u"0.00"_s));
            QVERIFY(!pendingButton);
            // Also tells an empty record from a view that could not be read: shownBy would have
            // left -1 here, while the number would be blank in both cases.
            QCOMPARE(shown.anexos, 0);
            verifyReleased(*w);
        }
    }

    // Tries the ways to change a request from inside the view and compares a hash of the whole
    // request table before and after. Each row is hashed as text in order of its number, so a
    // change in any column or a new row gives another value, while the order in which the server
    // returns rows does not matter.
    void theViewChangesNothing()
    {
        auto w = openAs(u"APROVADOR"_s);
        const QString before =
            server()
                .scalar(u"SELECT md5(string_agg(s::text, '|' ORDER BY numero_solicitacao))"
                        " FROM talix_mat.solicitacao_compra s"_s)
                .toString();
        // No answers are queued, and the script must have shown nothing at the end: no key pressed
        // below may raise a question or a message.
        prompts::Script script;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto &d = *static_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            QCOMPARE(d.PageControl1->currentWidget(), d.TabSheet1);
            QVERIFY(!d.B_Novo->isVisible() && !d.B_Grava->isVisible());
            QVERIFY(d.B_Sair->isVisible() && d.B_Sair->isEnabled());
            QVERIFY(!d.Novo1->isEnabled() && !d.Grava1->isEnabled());
            // Read-only but still enabled, so the text can be selected and copied though not
            // changed.
            QVERIFY(d.DBEdit3->isReadOnly() && d.DBEdit3->isEnabled());
            QVERIFY(d.DBMemo1->isReadOnly() && d.DBMemo2->isReadOnly());
            for (QWidget *off : std::initializer_list<QWidget *>{
                     d.DBCheckBox1, d.AdrockDBRadioGroup1, d.b_Empresa, d.SpeedButton6, d.b_usuario,
                     d.B_SolicitacoesPendentes, d.B_AdicionaAnexo, d.B_ExcluiAnexo,
                     d.AdrockDBDateTimeEdit1, d.AdrockDBDateTimeEdit2})
                QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
            QVERIFY(d.B_VisualizaAnexo->isEnabled());

            // new and save by key, leaving the edits and F3: nothing happens, nothing is said
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Insert);
            QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
            // Tab moves the focus on every round, so the focused widget is asked for anew before
            // each key. F3 thus goes to one field after another, and each of them is also left
            // once.
            for (int i = 0; i < 25; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // An insert or edit that got through would show as a state other than Browse, or as a
            // second record.
            QCOMPARE(d.MainTable->state(), db::DataSetState::Browse);
            QCOMPARE(d.MainTable->recordCount(), 1);
            QVERIFY(d.isVisible());

            // the current attachment opens: the first of the list, then the one the keys
            // reach, then the one double-clicked
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            // Nothing has been chosen in the grid yet, so this opens the first attachment,
            // orcamento.pdf.
            QTest::mouseClick(d.B_VisualizaAnexo, Qt::LeftButton);
            QVERIFY(d.cxGrid5->isEnabled());
            d.cxGrid5->setFocus();
            QTest::keyClick(d.cxGrid5, Qt::Key_Down);
            QCOMPARE(d.Q_Anexos->currentRow(), 1);
            QTest::mouseClick(d.B_VisualizaAnexo, Qt::LeftButton);
            const QRect third = d.cxGrid5->visualRect(d.cxGrid5->model()->index(2, 1));
            // as a real double click arrives: a press, then the double click
            QTest::mouseClick(d.cxGrid5->viewport(), Qt::LeftButton, {}, third.center());
            QTest::mouseDClick(d.cxGrid5->viewport(), Qt::LeftButton, {}, third.center());
            QCOMPARE(d.Q_Anexos->currentRow(), 2);
            // shown as what it is, not as "exe.png"
            auto *names = qobject_cast<QStyledItemDelegate *>(d.cxGrid5->itemDelegateForColumn(1));
            QVERIFY(names);
            // The stored name begins with U+202E, which reverses the direction of the text after
            // it. The expected text has only the seven visible characters in their stored order.
            QCOMPARE(names->displayText(d.cxGrid5->model()->index(2, 1).data(), QLocale()),
                     u"gnp.exe"_s);
            // nothing in the grid can be changed: not by typing, not by the supplier box
            for (int column = 0; column < d.cxGrid5->model()->columnCount(); ++column)
                QVERIFY(!(d.cxGrid5->model()->index(0, column).flags() & Qt::ItemIsEditable));
            QCOMPARE(d.cxGrid5->editTriggers(), QAbstractItemView::NoEditTriggers);
            QTest::keyClicks(d.cxGrid5, u"abc"_s);
            const QRect box = d.cxGrid5->visualRect(d.cxGrid5->model()->index(0, 2));
            QTest::mouseClick(d.cxGrid5->viewport(), Qt::LeftButton, {}, box.center());
            // Both checks are needed: Browse shows that no edit is open, and updatesPending that
            // no finished edit is waiting to be written.
            QCOMPARE(d.Q_Anexos->state(), db::DataSetState::Browse);
            QVERIFY(!d.Q_Anexos->updatesPending());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        modals.run([&] { w->b_detalhe->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(modals.shown(), 1); // no other window
        QVERIFY(script.shown().isEmpty());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // Exactly three paths, in the order of the two button clicks and the double click, so the
        // single press before the double click opened nothing. The names are reduced too:
        // 'C:\Fotos\foto.png' loses its folders and the last one its U+202E.
        QCOMPARE(m_opened, (QStringList{m_runtime.filePath(u"talix-anexos/orcamento.pdf"_s),
                                        m_runtime.filePath(u"talix-anexos/foto.png"_s),
                                        m_runtime.filePath(u"talix-anexos/gnp.exe"_s)}));
        // The contents must survive as well as the name. The ç was stored as UTF-8 bytes, so a
        // conversion on the way would show here.
        QFile file(m_opened.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), u"%PDF orçamento"_s);
        QCOMPARE(server()
                     .scalar(u"SELECT md5(string_agg(s::text, '|' ORDER BY numero_solicitacao))"
                             " FROM talix_mat.solicitacao_compra s"_s)
                     .toString(),
                 before);
        verifyReleased(*w);
    }

    // Groups the locked fields by background colour as actually painted, and expects a single
    // group. Comparing pixels covers whatever palette or style sheet produced the colour.
    void everyFieldThatCannotBeTypedInLooksTheSame()
    {
        auto w = openAs(u"APROVADOR"_s);
        // the colour most of a field's pixels have: its ground
        const auto ground = [](QWidget *field) {
            const QImage image = field->grab().toImage();
            QHash<QRgb, int> counts;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ++counts[image.pixel(x, y)];
            // Starts from a value that normally has no count, so the first colour seen replaces
            // it. With 40 black and 300 white pixels, black may be taken first, but white then
            // wins because 300 is greater than 40.
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(most))
                    most = it.key();
            return QColor(most).name();
        };
        QMap<QString, QStringList> fieldsByGround;
        int disabled = 0, readOnly = 0;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto &d = *static_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            // the header (company, number, date) and the general tab
            const auto fields =
                d.Panel1->findChildren<QWidget *>() + d.TabSheet1->findChildren<QWidget *>();
            for (QWidget *f : fields) {
                // A spin box has a line edit inside it, which is skipped because the box itself is
                // examined. Hidden fields are left out, as they have no look to compare.
                if (!f->isVisible() || qobject_cast<QAbstractSpinBox *>(f->parentWidget()))
                    continue;
                bool locked = false;
                if (auto *line = qobject_cast<QLineEdit *>(f))
                    locked = line->isReadOnly() || !line->isEnabled();
                else if (auto *plain = qobject_cast<QPlainTextEdit *>(f))
                    locked = plain->isReadOnly() || !plain->isEnabled();
                else if (auto *spin = qobject_cast<QAbstractSpinBox *>(f))
                    locked = spin->isReadOnly() || !spin->isEnabled();
                else
                    continue;
                QVERIFY2(locked, qPrintable(f->objectName()));
                // Each field is counted once: a disabled one as disabled even if it is read-only
                // too, an enabled one as read-only. The check after the run needs both counts
                // above zero, or the comparison would prove nothing.
                ++(f->isEnabled() ? readOnly : disabled);
                fieldsByGround[ground(f)] << f->objectName();
            }
            d.close();
        });
        modals.run([&] { showRequestReadOnly(w.get(), {0, 2025, 1}); });
        QVERIFY(modals.clean());
        // both kinds are there, and they cannot be told apart
        QVERIFY(disabled > 0 && readOnly > 0);
        // On failure the message lists the field names under each colour, which shows the ones
        // that differ.
        QVERIFY2(fieldsByGround.size() == 1, qPrintable(QDebug::toString(fieldsByGround)));
    }

    // Request 2025/11 gets no attachments from kFigures. Pressing the button with no current
    // record must pass no path to the opener.
    void noAttachmentNothingToOpen()
    {
        auto w = openAs(u"APROVADOR"_s);
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto &d = *static_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            QCOMPARE(d.Q_Anexos->recordCount(), 0);
            d.B_VisualizaAnexo->click();
            d.close();
        });
        modals.run([&] { showRequestReadOnly(w.get(), {0, 2025, 11}); });
        QVERIFY(modals.clean());
        QVERIFY(m_opened.isEmpty());
    }

    void aFailingListReleasesEverything()
    {
        auto w = openAs(u"APROVADOR"_s);
        // The right is withdrawn only after the approvals window is open, so the failure falls on
        // opening the request. No handler is queued, because the detail window must not appear at
        // all.
        server().exec(u"REVOKE SELECT ON talix_mat.v_solicitacao_compra_aberto FROM talix_user"_s);
        Modals modals;
        modals.run([&] { w->b_detalhe->click(); });
        QCOMPARE(modals.shown(), 0);
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY2(m_log->text().contains(u"v_solicitacao_compra_aberto"_s),
                 qPrintable(m_log->text()));
        verifyReleased(*w);
    }

    // Here the failure comes later than in aFailingListReleasesEverything: the detail window does
    // appear and has to be closed with Escape. The error must be logged once, and the windows
    // released as after a normal view.
    void aFailingViewReleasesEverything()
    {
        auto w = openAs(u"APROVADOR"_s);
        // Renaming the function makes calls under its old name fail, while the request itself can
        // still be read.
        server().exec(
            u"ALTER FUNCTION talix_mat.saidas(numeric, timestamp, timestamp, numeric) RENAME TO saidas_x"_s);
        Modals modals;
        modals.then([&](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        modals.run([&] { w->b_detalhe->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(m_log->errors().size(), 1);
        verifyReleased(*w);
        QVERIFY(w->b_detalhe->isEnabled());
    }
};

QTEST_MAIN(TestDetalhes)
#include "tst_detalhes.moc"
