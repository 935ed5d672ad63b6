// The history of decided requests, driven as an approver drives it, against the real server.
#include "approval/HistoryTexts.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Login_Confirmacao.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

using History = TF_Aprovacao_Solicitacao_Novo_Detalhe;

// Request numbers of a list, in list order.
QList<int> listed(db::Query &q)
{
    return intColumn(q, u"NUMERO_SOLICITACAO"_s);
}

// In number order: requests of one company and material tie in the list's order.
QList<int> listedSorted(db::Query &q)
{
    // Sorts a copy; the query and the grid keep their own order, which selectRequests() depends
    // on.
    QList<int> out = listed(q);
    std::sort(out.begin(), out.end());
    return out;
}

// Click on the first request, Ctrl+click on the others.
void selectRequests(QueryGrid *grid, const QList<int> &numeros)
{
    // The position of a number in the query is used as the row of the grid's model, so both must
    // be in the same order. The plain first click replaces whatever was selected, the Ctrl+clicks
    // add to it, and an empty `numeros` clicks nothing and leaves the selection alone. A number
    // that is not listed ends only this helper: the calling test runs on, with the failure
    // recorded.
    for (int i = 0; i < numeros.size(); ++i) {
        const int row = int(listed(*grid->query()).indexOf(numeros.at(i)));
        QVERIFY2(row >= 0, qPrintable(QString::number(numeros.at(i))));
        const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton,
                          i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier, cell);
    }
}

void chooseCompany(TF_Aprovacao_Solicitacao_Novo &w, int codigo)
{
    db::Query &q = *w.Q_Empresa;
    const int key = q.fieldIndex(u"CODIGO_EMPRESA"_s);
    int row = -1;
    for (int i = 0; i < q.recordCount(); ++i)
        if (q.valueAt(i, key).toInt() == codigo)
            row = i;
    QVERIFY(row >= 0);
    w.combo_empresas->showPopup();
    w.combo_empresas->view()->setCurrentIndex(w.combo_empresas->model()->index(row, 0));
    QTest::keyClick(w.combo_empresas->view(), Qt::Key_Return);
}

void activate(QWidget *w)
{
    // A window that does not become active gives only a warning here. Tests that depend on the
    // focus then fail at their own focus check.
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
}

// Leaves a date editor with Tab, as a user does after typing.
void typeDate(DateEdit *edit, const QString &text)
{
    // The focus has to arrive first, because the Tab at the end must be an exit from this editor:
    // leaving it is what makes the window look at the period. The slashes are dropped since the
    // editor supplies them, so "25/12/2025" is typed as 25122025.
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString(text).remove(u'/'));
    QTest::keyClick(edit, Qt::Key_Tab);
}

QString todayText()
{
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

// The password step of a change; also checks that only the password can be typed.
Modals::Step typePassword(bool *userFieldDisabled = nullptr)
{
    // The step runs later, while the password window is open, so the pointer is captured by value
    // and the bool it points to must live until Modals::run() returns. The user field is looked at
    // before Return, which closes the window.
    return [userFieldDisabled](QWidget *modal) {
        auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
        QVERIFY(login);
        if (userFieldDisabled)
            *userFieldDisabled = !login->Usuario->isEnabled();
        QTest::keyClicks(login->Senha, u"senha"_s);
        QTest::keyClick(login->Senha, Qt::Key_Return);
    };
}

// APROVADO|AUTORIZANTE|decided today, of request 2025/n.
QString decision(TestDatabase &server, int numero)
{
    // concat_ws leaves out NULL arguments, so each part gets a '-' of its own; without it a
    // missing approver would move the date into second place. Request 21 of the fixture reads
    // "S|APROVADOR2|antes", and a cancelled decision reads "-|-|-". The row is read through the
    // test server's own connection, so it shows what is stored and not what the window believes.
    return server
        .scalar(u"SELECT concat_ws('|', coalesce(aprovado, '-'), coalesce(autorizante, '-'),"
                " CASE WHEN data_aprovacao = current_date THEN 'hoje'"
                "      WHEN data_aprovacao IS NULL THEN '-' ELSE 'antes' END)"
                "  FROM talix_mat.solicitacao_compra"
                " WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s.arg(numero))
        .toString();
}

// The enabled state of the four buttons as one value. Tests fill it by position, so the order
// approve, reject, cancel, details must stay as it is: {false, true, true, true} is a list with
// rows under "Todas".
struct Buttons
{
    bool aprova, naoAprova, cancela, detalhe;
    bool operator==(const Buttons &) const = default;
};

QDebug operator<<(QDebug d, const Buttons &b)
{
    return d << "aprova" << b.aprova << "naoAprova" << b.naoAprova << "cancela" << b.cancela
             << "detalhe" << b.detalhe;
}

Buttons buttons(const History &h)
{
    return {h.B_Aprova->isEnabled(), h.B_NaoAprova->isEnabled(), h.B_Cancela->isEnabled(),
            h.b_detalhe->isEnabled()};
}

// Pixels of a row of the grid whose colour `match` accepts.
int pixelsOfRow(QueryGrid *grid, int row, const std::function<bool(QColor)> &match)
{
    // Counts in the picture of the viewport, so the row has to be scrolled into view: for a row
    // outside it the intersection is empty and the result is 0, which a check for "none of this
    // colour" would accept.
    const QImage image = grid->viewport()->grab().toImage();
    // the cells only: the white beyond the last column is no text
    const QRect rect =
        grid->visualRect(grid->model()->index(row, 0))
            .united(grid->visualRect(grid->model()->index(row, grid->model()->columnCount() - 1)))
            .intersected(image.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// Each test calls startAs() for a fresh database and the pending window, openHistory() for the
// window under test, acts on it with clicks and keys, and then compares the list, the buttons and
// the stored rows. Modals answers the modal windows that a click opens, prompts::Script collects
// the message boxes, and m_log the errors that reach the application's handler.
class TestAprovacaoHistorico : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<ErrorLog> m_log;
    // Owner of the history windows. Tests keep those in local pointers, which are gone when the
    // test function returns and therefore before cleanup() destroys this one.
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> m_pending;

    // Usable only after startAs(), which makes the module; before that m_module is null.
    TestDatabase &server() { return m_module->server(); }

    // The pending approvals window of `user` with `company` chosen, as the history's owner.
    void startAs(const QString &user, const QString &extraSql = {}, int company = 0)
    {
        // The order counts. The extra SQL comes after both fixtures because it changes their rows,
        // and before any window because the first read must already see it. The connection is set
        // up before the window is built on it, and the company is chosen last, through the visible
        // combo box.
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema, user);
        server().exec(kApprovalFixture);
        server().exec(kDecidedFixture);
        if (!extraSql.isEmpty())
            server().exec(extraSql);
        useHostConnection(*DataModule_Library->Database1, server(), m_module->host(), user);
        m_pending = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        m_pending->show();
        activate(m_pending.get());
        chooseCompany(*m_pending, company);
    }

    std::unique_ptr<History> openHistory(TF_Aprovacao_Solicitacao_Novo *owner = nullptr)
    {
        // as the pending window opens it, with the company chosen there
        TF_Aprovacao_Solicitacao_Novo *from = owner ? owner : m_pending.get();
        // The company is taken from the pending window at this moment. A later choice there does
        // not reach a history that is already open, so a test that changes the company opens a new
        // one. It is shown with show() and not run as a modal loop, so the test goes on while it
        // is open.
        auto h = std::make_unique<History>(from, from->chosenCompany());
        h->show();
        activate(h.get());
        return h;
    }

private slots:
    // Runs once, before any window exists, so dates and numbers follow Brazilian rules whatever
    // the machine's locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Called before each data row too, so that errors of one row are not counted in the next.
    void init() { m_log = std::make_unique<ErrorLog>(); }
    void cleanup()
    {
        // The window goes first, because its queries use the module's connection, and the module
        // last. This also runs after a failed test, when m_pending or m_module may still be null;
        // resetting them is then harmless.
        m_pending.reset();
        m_log.reset();
        m_module.reset();
    }

    // ------------------------------------------------------------ opening

    void confirmadasOpensANewModalWindowEachTime()
    {
        startAs(u"APROVADOR"_s, {}, 2);
        QStringList captions;
        QList<QList<int>> lists;
        Modals modals;
        // Run for both windows. What it collects is compared after the loop.
        auto step = [&](QWidget *modal) {
            auto *h = qobject_cast<History *>(modal);
            QVERIFY(h);
            QVERIFY(h->isModal());
            QCOMPARE(h->parentWidget(), static_cast<QWidget *>(m_pending.get()));
            captions << h->windowTitle();
            // the dates start at today and the status filter at "Todas", however it was left
            QCOMPARE(h->DateEdit1->text(), todayText());
            QCOMPARE(h->DateEdit2->text(), todayText());
            QCOMPARE(h->RadioGroup1->itemIndex(), int(History::Todas));
            lists << listed(*h->Q_Aprovada);
            // The list has been recorded above, because this click would empty it: 22 is a
            // rejection. Leaving the filter on another item is what gives the second window
            // something to forget.
            QTest::mouseClick(h->RadioGroup1->button(History::Confirmadas), Qt::LeftButton);
            QTest::keyClick(h, Qt::Key_Escape);
        };
        modals.then(step).then(step);
        modals.run([&] {
            m_pending->b_solicitacao->click();
            m_pending->b_solicitacao->click();
        });
        QVERIFY(modals.clean());
        QCOMPARE(captions, QStringList(2, u"Detalhe da Aprovação de Solicitação"_s));
        // the company chosen in the pending window: 22 is the only decision of company 2
        QCOMPARE(lists, (QList<QList<int>>{{22}, {22}}));
        // A window that was only hidden on closing would still be found here as a child, one more
        // for each click.
        QVERIFY(m_pending->findChildren<History *>().isEmpty());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // ------------------------------------------------------------ the list

    void listsTheDecisionsOfTheUsersScope_data()
    {
        // Apart from the last row, each case changes request 21 alone. 22 and 25 are the control:
        // when they stay and 21 goes, the changed column is the cause, and not a list that failed
        // to load.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("expected");
        const QString upd = u"UPDATE talix_mat.solicitacao_compra SET "_s;
        const QString r21 = u" WHERE numero_solicitacao = 21"_s;
        QTest::newRow("today's: a subordinate's decided by another, own, own team's")
            << QString() << QList<int>{21, 22, 25};
        QTest::newRow("group not assigned")
            << upd + u"codigo_material = 102"_s + r21 << QList<int>{22, 25};
        QTest::newRow("identification needs no confirmation")
            << upd + u"codigo_material = 103"_s + r21 << QList<int>{22, 25};
        QTest::newRow("not a subordinate")
            << upd + u"codigo_funcionario = 21"_s + r21 << QList<int>{22, 25};
        QTest::newRow("waiting") << upd + u"aprovado = 'P'"_s + r21 << QList<int>{22, 25};
        QTest::newRow("decision cancelled")
            << upd + u"aprovado = NULL"_s + r21 << QList<int>{22, 25};
        QTest::newRow("company not permitted")
            << upd + u"codigo_empresa = 3"_s + r21 << QList<int>{22, 25};
        // Either half of the process key is enough to take a request out of the history, as this
        // row and the next show. Zero counts as no process, like NULL, so 21 stays in the row
        // after them.
        QTest::newRow("process number only")
            << upd + u"numero_processo = 7"_s + r21 << QList<int>{22, 25};
        QTest::newRow("process year only")
            << upd + u"ano_processo = 2025"_s + r21 << QList<int>{22, 25};
        QTest::newRow("process zero is none")
            << upd + u"numero_processo = 0, ano_processo = 0"_s + r21 << QList<int>{21, 22, 25};
        QTest::newRow("redirected and decided by someone else")
            << upd + u"usuario_redirecionamento = 'CHEFE', autorizante = 'CHEFE'"_s + r21
            << QList<int>{21, 22, 25};
        // The period is about the date the request was made, not the date of its decision: 21 was
        // decided before today and is still listed under today's dates, and it goes once `data` is
        // yesterday.
        QTest::newRow("made yesterday")
            << upd + u"data = data - interval '1 day'"_s + r21 << QList<int>{22, 25};
        // `data` carries a time, so the last day of the period has to count in full; an upper
        // limit at that day's midnight would lose this row.
        QTest::newRow("made at the day's last second")
            << upd + u"data = current_date + time '23:59:59'"_s + r21 << QList<int>{21, 22, 25};
        // With no group left to confirm, the user's own decisions go as well, hence the empty list
        // and not {22, 25}.
        QTest::newRow("the user confirms no group")
            << u"UPDATE talix_mat.grupo_usuario SET confirma_compra = 0 WHERE usuario = 'APROVADOR'"_s
            << QList<int>{};
    }
    void listsTheDecisionsOfTheUsersScope()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, expected);
        // The change goes in as the extra SQL, so the first read of the window already meets it.
        startAs(u"APROVADOR"_s, change);
        auto h = openHistory();
        QCOMPARE(listedSorted(*h->Q_Aprovada), expected);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void showsTheColumnsAndFollowsThePeriodAndTheCompany()
    {
        startAs(u"APROVADOR"_s, {}, 1);
        auto h = openHistory();
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 25}));
        QAbstractItemModel *model = h->DBGrid1->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles,
                 (QStringList{u"Empresa"_s, u"Solicitação"_s, u"Material"_s, u"Solicitante"_s,
                              u"Decidida por"_s, u"Em"_s, u"Comentário"_s}));
        // The row is looked up, because 21 and 25 are both listed and the checks below are about
        // the texts of one request.
        const int row21 = int(listed(*h->Q_Aprovada).indexOf(21));
        // the number as the pending list writes it
        QCOMPARE(model->index(row21, 1).data().toString(), u"2025/ 000000021"_s);
        // The material code is filled with zeros to eight digits after a leading blank, the
        // request number above to nine after the slash and a blank: 101 becomes " 00000101", 21
        // becomes "2025/ 000000021".
        QCOMPARE(model->index(row21, 2).data().toString(), u" 00000101 - Parafuso sextavado"_s);
        QCOMPARE(model->index(row21, 3).data().toString(), u"Sara Solicitante"_s);
        QCOMPARE(h->Q_Aprovada->fieldByName(u"QUANTIDADE"_s).displayFormat(), u"##,###,##0.00"_s);

        // a period reaching back ten days takes in 23; leaving the date is what reads it
        typeDate(h->DateEdit1, QDate::currentDate().addDays(-10).toString(u"dd/MM/yyyy"_s));
        // The wait allows for a read that follows the exit from the editor by way of the event
        // loop.
        QTRY_COMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 23, 25}));
        QCOMPARE(h->focusWidget(), static_cast<QWidget *>(h->DateEdit2));

        // "<Todos>" in the pending window: every permitted company
        h.reset();
        // The first history was closed before this, since the company is fixed when a history
        // opens. The combo box needs its window active to take the choice.
        activate(m_pending.get());
        chooseCompany(*m_pending, 0);
        h = openHistory();
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void leavingADateReadsTheListOnlyForAnotherPeriod()
    {
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        QCOMPARE(h->lblSelecao->text(), u"3 solicitações listadas"_s);
        // Request 31 is put in behind the window's back as a probe. It belongs to the period, so
        // any read from here on would list it, and its absence below shows that the list was not
        // read.
        server().exec(
            u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
            u"codigo_empresa,"
            " codigo_material, quantidade, aprovado, codigo_funcionario, codigo_usuario)"
            " VALUES (2025, 31, 1, 101, 1, 'S', 12, 'SOLICITANTE')"_s);
        // The selection is the second probe: a new read would drop it.
        selectRequests(h->DBGrid1, {21});
        QCOMPARE(h->lblSelecao->text(), u"1 solicitação selecionada"_s);

        // Enter moves from the first date to the second, Tab out of the second: the period
        // is the one listed, so the list and its selection stay
        h->DateEdit1->setFocus();
        QTRY_VERIFY(h->DateEdit1->hasFocus());
        QTest::keyClick(h->DateEdit1, Qt::Key_Return);
        QCOMPARE(h->focusWidget(), static_cast<QWidget *>(h->DateEdit2));
        QTest::keyClick(h->DateEdit2, Qt::Key_Tab);
        QVERIFY(!h->DateEdit2->hasFocus());
        // Still without 31, and with one row selected: passing through both dates without a change
        // caused no read.
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        QCOMPARE(h->DBGrid1->selectedRows().size(), 1);

        // another period is read, and nothing of the old list stays selected
        typeDate(h->DateEdit1, QDate::currentDate().addDays(-10).toString(u"dd/MM/yyyy"_s));
        // 23 comes in by the longer period and 31 by the read itself, which makes five rows.
        QTRY_COMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 23, 25, 31}));
        QCOMPARE(h->DBGrid1->selectedRows(), QList<int>{});
        QCOMPARE(h->lblSelecao->text(), u"5 solicitações listadas"_s);

        // another window taking the focus is no exit
        server().exec(u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'P'"
                      " WHERE numero_solicitacao = 31"_s);
        typeDate(h->DateEdit2, todayText());
        h->DateEdit2->setText(QDate::currentDate().addDays(1).toString(u"dd/MM/yyyy"_s));
        activate(m_pending.get());
        // 31 was set back to waiting just before, so a read would have dropped it. That it is
        // still here shows that neither the same date typed again nor the change of window caused
        // one.
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 23, 25, 31}));
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // Rows of the period read before never stand under dates that no longer name it: the
    // list is emptied and says why, the typed dates stay for correcting.
    void aWrongPeriodIsToldAndEmptiesTheList_data()
    {
        // An empty `message` marks the cases whose text is no date: they raise an error that goes
        // to m_log, while the others show a prompt. `focus` is the object name of the editor that
        // must have the focus afterwards. In each case the other date is today, so correcting that
        // one editor gives the period of today.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString blank = u"Período inicial e/ou final não podem ficar em branco !"_s;
        const QString tomorrow = QDate::currentDate().addDays(1).toString(u"dd/MM/yyyy"_s);
        QTest::newRow("first blank") << QString() << todayText() << blank << u"DateEdit1"_s;
        // sent to the first, a blank second date could never be reached again
        QTest::newRow("second blank") << todayText() << QString() << blank << u"DateEdit2"_s;
        QTest::newRow("inverted") << tomorrow << todayText()
                                  << u"Período inicial não pode ser maior que o final !"_s
                                  << u"DateEdit1"_s;
        // a text that is no date goes to the error window, as any failure
        QTest::newRow("no such day")
            << u"31/02/2025"_s << todayText() << QString() << u"DateEdit1"_s;
        QTest::newRow("half typed")
            << todayText() << u"12/05/    "_s << QString() << u"DateEdit2"_s;
    }
    void aWrongPeriodIsToldAndEmptiesTheList()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        // typed with the focus elsewhere, so that only leaving the second date filters
        h->DBGrid1->setFocus();
        QTRY_VERIFY(h->DBGrid1->hasFocus());
        // Deleted after the list was read, so that the corrected period can prove a new read: the
        // old rows would still have 21.
        server().exec(u"DELETE FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 21"_s);
        // Has to exist before the dates are left, since the prompts of that exit are what it must
        // collect.
        prompts::Script script;
        h->DateEdit1->setText(first);
        h->DateEdit2->setText(second);
        h->DateEdit2->setFocus();
        QTRY_VERIFY(h->DateEdit2->hasFocus());
        QTest::keyClick(h->DateEdit2, Qt::Key_Tab);

        if (message.isEmpty()) {
            QVERIFY(script.shown().isEmpty());
            QCOMPARE(m_log->errors().size(), 1);
            // The error quotes the text that could not be read, which stands in the editor that
            // gets the focus: "31/02/2025" in the first case of this kind, "12/05/    " in the
            // other.
            const QString wrong = focus == u"DateEdit1"_s ? first : second;
            QCOMPARE(m_log->text(), u"'%1' não é uma data válida"_s.arg(wrong));
        } else {
            QCOMPARE(script.texts(), QStringList{message});
            QCOMPARE(script.shown().first().icon, prompts::Icon::Error);
            QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        }
        QCOMPARE(h->focusWidget()->objectName(), focus);
        // The query is closed, not just without rows. An open query with an empty result means a
        // valid period in which nothing was decided, and for that lblPeriodoInvalido does not
        // apply.
        QVERIFY(!h->Q_Aprovada->isActive());
        QCOMPARE(h->DBGrid1->model()->rowCount(), 0);
        QVERIFY(h->lblPeriodoInvalido->isVisible());
        QVERIFY2(h->lblPeriodoInvalido->text().contains(u"período informado não é válido"_s),
                 qPrintable(h->lblPeriodoInvalido->text()));
        QCOMPARE(buttons(*h), (Buttons{false, false, false, false}));
        // what was typed stays, for correcting
        QCOMPARE(h->DateEdit1->displayText(), first.isEmpty() ? u"  /  /    "_s : first);

        // corrected where the focus is, and left: the list is read
        auto *edit = h->findChild<DateEdit *>(focus);
        // Only the editor at fault is typed into; leaving it with Tab is enough to read the list,
        // whichever of the two it is.
        typeDate(edit, todayText());
        QTRY_COMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{22, 25}));
        QVERIFY(!h->lblPeriodoInvalido->isVisible());
        QCOMPARE(buttons(*h), (Buttons{false, true, true, true}));
        // The correction itself brings no further message, so the number stays at what the wrong
        // period caused.
        QCOMPARE(script.texts().size(), message.isEmpty() ? 0 : 1);
    }

    void statusFilterAndTheButtons()
    {
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        // With rows listed, cancelling and details are on, and the filter decides the other two:
        // "Todas" offers only rejecting, a single status only approving. Without rows everything
        // is off. The order is approve, reject, cancel, details.
        const Buttons todas{false, true, true, true};
        const Buttons oneStatus{true, false, true, true};
        const Buttons none{false, false, false, false};
        QCOMPARE(buttons(*h), todas);

        struct Case
        {
            History::Situacao item;
            QList<int> listed;
            Buttons buttons;
        };
        // "Todas" comes last on purpose: the click after the loop is then on the item already
        // chosen.
        const QList<Case> cases = {
            {History::Confirmadas, {21}, oneStatus},
            {History::NaoConfirmadas, {22, 25}, oneStatus},
            {History::Todas, {21, 22, 25}, todas},
        };
        for (const Case &c : cases) {
            QTest::mouseClick(h->RadioGroup1->button(c.item), Qt::LeftButton);
            QCOMPARE(listedSorted(*h->Q_Aprovada), c.listed);
            QCOMPARE(buttons(*h), c.buttons);
        }

        // clicking the item already chosen reads the list again too
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'S' WHERE numero_solicitacao = 25"_s);
        QTest::mouseClick(h->RadioGroup1->button(History::Todas), Qt::LeftButton);
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        QTest::mouseClick(h->RadioGroup1->button(History::NaoConfirmadas), Qt::LeftButton);
        // 25 has become an approval in the database, so of the two rejections only 22 is left.
        QCOMPARE(listedSorted(*h->Q_Aprovada), QList<int>{22});

        // an empty period turns everything off; a period with rows turns cancelling on again
        const QString past = QDate::currentDate().addDays(-30).toString(u"dd/MM/yyyy"_s);
        // The first date goes back before the second. The other way round, the period would for a
        // moment run from today to thirty days ago and be refused as inverted.
        typeDate(h->DateEdit1, past);
        // The longer period also covers 23, but that one is an approval and the filter still
        // stands at the rejections.
        QTRY_COMPARE(listedSorted(*h->Q_Aprovada), QList<int>{22});
        typeDate(h->DateEdit2, past);
        // Both dates are now the same day thirty days ago, a valid period without requests.
        QTRY_COMPARE(listed(*h->Q_Aprovada), QList<int>{});
        QCOMPARE(buttons(*h), none);
        typeDate(h->DateEdit2, todayText());
        QTRY_COMPARE(listedSorted(*h->Q_Aprovada), QList<int>{22});
        QCOMPARE(buttons(*h), oneStatus);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void rowsAreColouredByStatus()
    {
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        const QList<int> rows = listed(*h->Q_Aprovada);
        const int approved = int(rows.indexOf(21));
        const int rejected = int(rows.indexOf(22));
        // The limits are wide so that smoothed letters count too, yet they exclude one another: no
        // colour can pass two of the three tests.
        auto green = [](QColor c) { return c.red() < 60 && c.green() > 90 && c.blue() < 60; };
        auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        auto white = [](QColor c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; };

        // The focus is taken to a date first, because a selected row in the focused grid is
        // written in white and would not show its status colour.
        h->DateEdit1->setFocus();
        QTRY_VERIFY(!h->DBGrid1->hasFocus());
        QVERIFY(pixelsOfRow(h->DBGrid1, approved, green) > 0);
        QCOMPARE(pixelsOfRow(h->DBGrid1, approved, red), 0);
        QVERIFY(pixelsOfRow(h->DBGrid1, rejected, red) > 0);
        QCOMPARE(pixelsOfRow(h->DBGrid1, rejected, green), 0);

        // the selection in the focused grid is written in white
        selectRequests(h->DBGrid1, {21});
        QTRY_VERIFY(h->DBGrid1->hasFocus());
        QVERIFY(pixelsOfRow(h->DBGrid1, approved, white) > 0);
        QCOMPARE(pixelsOfRow(h->DBGrid1, approved, green), 0);
        // The rejected row is not selected and keeps its red, so the white belongs to the
        // selection and not to the focused grid as a whole.
        QVERIFY(pixelsOfRow(h->DBGrid1, rejected, red) > 0);
    }

    void aDisabledDecisionButtonLooksDisabled()
    {
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        // Counts green letter pixels in a picture of the button. The same button is measured
        // disabled and enabled, so the second count proves that the zero of the first is no fault
        // of the limits.
        auto greenText = [&] {
            const QImage image = h->B_Aprova->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.green() > 90 && c.red() < 60 && c.blue() < 60 ? 1 : 0;
                }
            return count;
        };
        QVERIFY(!h->B_Aprova->isEnabled()); // "Todas"
        QCOMPARE(greenText(), 0);
        QTest::mouseClick(h->RadioGroup1->button(History::Confirmadas), Qt::LeftButton);
        QVERIFY(h->B_Aprova->isEnabled());
        QVERIFY(greenText() > 0);
    }

    void detailsShowTheRequestWithItsOwnCompany()
    {
        startAs(u"APROVADOR"_s); // "<Todos>" in the pending window
        auto h = openHistory();
        QVERIFY(h->b_detalhe->isVisible() && h->b_detalhe->isEnabled());
        selectRequests(h->DBGrid1, {21});
        QStringList shown;
        // Runs while the details are open, which is the only time F_Solicitacao_Compra2_Novo is
        // set. The company is read from the parameter of that window's query: it must be the
        // request's own, 1 for 21 and 2 for 22, although the pending window stands at all
        // companies. Closing the view lets the click that opened it return.
        auto readView = [&](QWidget *modal) {
            auto *view = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            QVERIFY(view);
            QVERIFY(F_Solicitacao_Compra2_Novo);
            shown << view->DBEdit8->text() + u'/' + view->DBEdit7->text() + u" empresa "_s +
                         F_Solicitacao_Compra2_Novo->Q_Solicitacao_Compra
                             ->param(u"codigo_empresa"_s)
                             .value()
                             .toString();
            view->close();
        };
        Modals modals;
        // One step for the button and one for the double click. The same lambda serves both, and
        // `shown` keeps them in order.
        modals.then(readView).then(readView);
        modals.run([&] {
            h->b_detalhe->click();
            // a double click on 22, of company 2, makes it current and opens it
            const int row = int(listed(*h->Q_Aprovada).indexOf(22));
            const QPoint cell = h->DBGrid1->visualRect(h->DBGrid1->model()->index(row, 2)).center();
            QTest::mouseDClick(h->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        });
        QVERIFY(modals.clean());
        QCOMPARE(shown, (QStringList{u"2025/21 empresa 1"_s, u"2025/22 empresa 2"_s}));
        // nothing made for the view is left, and the window is as it was
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Objects given to deleteLater() stay children until the event loop destroys them. The
        // deferred deletions were therefore carried out just before, and whatever is found now
        // would really have been left behind.
        QVERIFY(h->findChildren<TF_Solicitacao_Compra2_Novo *>().isEmpty());
        QVERIFY(!F_Solicitacao_Compra2_Novo);
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        QCOMPARE(buttons(*h), (Buttons{false, true, true, true}));
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // A rejected request written off later (DATA_BAIXA set) shows as any other; one deleted
    // after the list was read is said, and no blank request opens.
    void detailsFindTheRequestByKeyWhateverItsState()
    {
        // The write-off is stored before the list is read, so 25 is both listed and opened in that
        // state.
        startAs(u"APROVADOR"_s,
                u"UPDATE talix_mat.solicitacao_compra SET data_baixa = current_date,"
                u" usuario_baixa = 'APROVADOR', motivo_baixa = 'Desistência'"
                u" WHERE numero_solicitacao = 25"_s);
        auto h = openHistory();
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        selectRequests(h->DBGrid1, {25});
        QString shown;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto *view = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            QVERIFY(view);
            shown = view->DBEdit8->text() + u'/' + view->DBEdit7->text();
            view->close();
        });
        modals.run([&] { h->b_detalhe->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(shown, u"2025/25"_s);

        server().exec(u"DELETE FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 21"_s);
        // The grid still holds 21 from its earlier read, so the deleted request can be selected
        // and its details asked for.
        selectRequests(h->DBGrid1, {21});
        prompts::Script script;
        // Has no step, so any modal window that opens is counted as unexpected: the message must
        // come instead of the details, not along with them.
        Modals none;
        none.run([&] { h->b_detalhe->click(); });
        QCOMPARE(none.unexpected(), 0);
        QCOMPARE(script.texts(), QStringList{u"A solicitação 2025/21 não foi encontrada: outro "
                                             u"usuário pode tê-la excluído."_s});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(h->findChildren<TF_Solicitacao_Compra2_Novo *>().isEmpty());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // ------------------------------------------------------------ changes

    void changesWriteTheSelectedRowsOnly_data()
    {
        // `after` holds 21, 22 and 25 in this order, selected or not, so a write to a row that was
        // not selected shows up. `listedAfter` is the list under the filter that stays chosen:
        // approving 25 takes it out of the rejections, rejecting under "Todas" keeps every row,
        // and a cancelled decision leaves the history.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("after"); // 21, 22, 25
        QTest::addColumn<QList<int>>("listedAfter");
        QTest::addColumn<QString>("result");
        QTest::newRow("approve a rejected one")
            << int(History::NaoConfirmadas) << u"B_Aprova"_s << QList<int>{25}
            << QStringList{u"S|APROVADOR2|antes"_s, u"N|APROVADOR|hoje"_s, u"S|APROVADOR|hoje"_s}
            << QList<int>{22} << u"1 aprovada"_s;
        // 22 was already the user's rejection of today, so its stored row looks the same
        // afterwards, but it still counts in the "2 não aprovadas".
        QTest::newRow("reject an approved one and a rejected one")
            << int(History::Todas) << u"B_NaoAprova"_s << QList<int>{21, 22}
            << QStringList{u"N|APROVADOR|hoje"_s, u"N|APROVADOR|hoje"_s, u"N|APROVADOR|hoje"_s}
            << QList<int>{21, 22, 25} << u"2 não aprovadas"_s;
        QTest::newRow("cancel") << int(History::Todas) << u"B_Cancela"_s << QList<int>{21, 25}
                                << QStringList{u"-|-|-"_s, u"N|APROVADOR|hoje"_s, u"-|-|-"_s}
                                << QList<int>{22} << u"2 decisões canceladas"_s;
    }
    void changesWriteTheSelectedRowsOnly()
    {
        QFETCH(int, item);
        QFETCH(QString, button);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, listedAfter);
        QFETCH(QString, result);
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        // The filter comes before the selection, because each click on it reads the list again and
        // the selection would be lost.
        QTest::mouseClick(h->RadioGroup1->button(item), Qt::LeftButton);
        selectRequests(h->DBGrid1, selected);
        QCOMPARE(h->DBGrid1->selectedRows().size(), selected.size());

        prompts::Script script;
        bool userFieldDisabled = false;
        Modals modals;
        // userFieldDisabled is written inside the password step, during run(), and checked after
        // it.
        modals.then(typePassword(&userFieldDisabled));
        modals.run([&] { h->findChild<QAbstractButton *>(button)->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QVERIFY(script.shown().isEmpty());
        QVERIFY(userFieldDisabled);

        QCOMPARE(
            (QStringList{decision(server(), 21), decision(server(), 22), decision(server(), 25)}),
            after);
        // 23 lies outside the period shown, so no change made in this window may touch it.
        QCOMPARE(decision(server(), 23), u"S|APROVADOR|antes"_s);
        QCOMPARE(listedSorted(*h->Q_Aprovada), listedAfter);
        // After a change that leaves rows, all four buttons are on whatever the filter is, unlike
        // after a click on the filter, which leaves either approving or rejecting off.
        QCOMPARE(buttons(*h), (Buttons{true, true, true, true}));
        QCOMPARE(h->focusWidget(), static_cast<QWidget *>(h->DBGrid1));
        // The global pointer must be null again once the password window is gone, or later code
        // would take a closed window for an open one.
        QVERIFY(F_Login_Confirmacao == nullptr);
        QCOMPARE(h->lblResultado->text(), result);
        // the line belongs to the list it was told over: a list read again clears it
        QTest::mouseClick(h->RadioGroup1->button(History::Todas), Qt::LeftButton);
        QCOMPARE(h->lblResultado->text(), QString());

        // a cancelled decision waits for no one: the pending list does not show it either
        chooseCompany(*m_pending, 0);
        // Choosing the company reads the pending list again. It holds only the three requests that
        // wait in the fixture, since cancelling stores NULL in APROVADO and not the 'P' of a
        // waiting request.
        QTRY_COMPARE(listedSorted(*m_pending->Q_Aguardando), (QList<int>{1, 2, 11}));
    }

    void cancellingEveryRowTurnsEveryButtonOff()
    {
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        // Selects the decisions of both companies, 21, 22 and 25, so that the read after the
        // change finds nothing.
        h->DBGrid1->setFocus();
        h->DBGrid1->selectAll();
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { h->B_Cancela->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(listed(*h->Q_Aprovada), QList<int>{});
        QCOMPARE(buttons(*h), (Buttons{false, false, false, false}));
        QCOMPARE(decision(server(), 22), u"-|-|-"_s);
    }

    void withoutSelectionOrPasswordNothingIsWritten_data()
    {
        // Two ways to stop before writing: with nothing selected a message comes and no password
        // is asked, and with the password window cancelled there is no message at all.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("cancelPassword");
        QTest::newRow("no selection") << QList<int>{} << false;
        QTest::newRow("password window cancelled") << QList<int>{21} << true;
    }
    void withoutSelectionOrPasswordNothingIsWritten()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, cancelPassword);
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        selectRequests(h->DBGrid1, selected);
        prompts::Script script;
        Modals modals;
        // Without a selection no step is added, so a password window opening after all would make
        // modals.clean() fail.
        if (cancelPassword)
            modals.then([](QWidget *modal) {
                auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
                QVERIFY(login);
                login->B_Cancela->click();
            });
        modals.run([&] { h->B_Cancela->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(script.texts(),
                 cancelPassword
                     ? QStringList()
                     : QStringList{u"ATENÇÃO: É necessário selecionar a(s) solicitação(s) !"_s});
        QCOMPARE(decision(server(), 21), u"S|APROVADOR2|antes"_s);
        QCOMPARE(listedSorted(*h->Q_Aprovada), (QList<int>{21, 22, 25}));
        // The selection is kept as well, so a user who gave up at the password can start again
        // without choosing the rows anew.
        QCOMPARE(h->DBGrid1->selectedRows().size(), selected.size());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // The password window names what is about to happen, and a decision of another approver
    // that becomes the user's is said before anything is written.
    void thePasswordWindowNamesTheChange_data()
    {
        // `action` is the whole text of the password window. Its second line appears only when a
        // selected request already has the chosen status from another approver: approving 21,
        // approved by APROVADOR2, gives it, while rejecting 21 does not, since that changes the
        // status.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("after"); // of the selected ones
        const QString byOther = u"UPDATE talix_mat.solicitacao_compra SET autorizante = 'CHEFE'"
                                " WHERE numero_solicitacao = 25"_s;
        QTest::newRow("reject one")
            << QString() << int(History::Todas) << u"B_NaoAprova"_s << QList<int>{21}
            << u"Não aprovar 1 solicitação: 2025/ 000000021"_s
            << QStringList{u"N|APROVADOR|hoje"_s};
        QTest::newRow("approve one another approver approved")
            << QString() << int(History::Confirmadas) << u"B_Aprova"_s << QList<int>{21}
            << u"Aprovar 1 solicitação: 2025/ 000000021\n1 já aprovada por outro aprovador será "
               u"aprovada em seu nome"_s
            << QStringList{u"S|APROVADOR|hoje"_s};
        // the user's own rejections are no one else's: only 25 changes hands
        QTest::newRow("approve two rejections, named in list order")
            << byOther << int(History::NaoConfirmadas) << u"B_Aprova"_s << QList<int>{22, 25}
            << u"Aprovar 2 solicitações: 2025/ 000000025, 2025/ 000000022"_s
            << QStringList{u"S|APROVADOR|hoje"_s, u"S|APROVADOR|hoje"_s};
        // Both requests are rejections already, but 22 is the user's own and only 25 is CHEFE's,
        // hence the 1 in the second line. The names follow the list, where 25 stands before 22,
        // and not the order of the clicks.
        QTest::newRow("rejections of another approver and of the user")
            << byOther << int(History::Todas) << u"B_NaoAprova"_s << QList<int>{22, 25}
            << u"Não aprovar 2 solicitações: 2025/ 000000025, 2025/ 000000022\n1 já não aprovada "
               u"por outro aprovador ficará não aprovada em seu nome"_s
            << QStringList{u"N|APROVADOR|hoje"_s, u"N|APROVADOR|hoje"_s};
        QTest::newRow("cancel") << QString() << int(History::Todas) << u"B_Cancela"_s
                                << QList<int>{21}
                                << u"Cancelar a decisão de 1 solicitação: "
                                   u"2025/ 000000021"_s
                                << QStringList{u"-|-|-"_s};
    }
    void thePasswordWindowNamesTheChange()
    {
        QFETCH(QString, change);
        QFETCH(int, item);
        QFETCH(QString, button);
        QFETCH(QList<int>, selected);
        QFETCH(QString, action);
        QFETCH(QStringList, after);
        startAs(u"APROVADOR"_s, change);
        auto h = openHistory();
        QTest::mouseClick(h->RadioGroup1->button(item), Qt::LeftButton);
        selectRequests(h->DBGrid1, selected);
        // Reads the stored decisions of the selected requests. It is called three times: before
        // the click, while the password window is open, and after the change.
        auto decisions = [&] {
            QStringList out;
            for (const int n : selected)
                out << decision(server(), n);
            return out;
        };
        const QStringList before = decisions();
        QString shown;
        QStringList whileAsked;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            // each name unbroken: its blank is a no-break space
            shown = login->lblAcao->isVisible() ? login->lblAcao->text().replace(QChar::Nbsp, u' ')
                                                : QString();
            // Taken while the password has not been given yet. Comparing it with `before` shows
            // that nothing is written until then.
            whileAsked = decisions();
            // Goes on with the ordinary password step on the same window, as the modal loop gives
            // this window one step only.
            typePassword()(modal);
        });
        modals.run([&] { h->findChild<QAbstractButton *>(button)->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(shown, action);
        QCOMPARE(whileAsked, before);
        QCOMPARE(decisions(), after);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void aLongSelectionIsNamedInPart()
    {
        // Made with ordinary blanks, number 1 as "2025/ 000000001": nine digits filled with zeros.
        // The no-break blanks expected below are put in by actionLine().
        QStringList names;
        for (int n = 1; n <= 7; ++n)
            names << u"2025/ %1"_s.arg(n, 9, 10, QChar(u'0'));
        // a name is never broken where the window wraps the line
        const auto nb = [](QString text) { return text.replace(u"/ "_s, u"/\u00A0"_s); };
        // Five names are written out and the rest is counted: 7 - 5 = 2, "e mais 2". The last
        // argument is the number of decisions taken over from others, and 0 leaves out the second
        // line.
        QCOMPARE(HistoryTexts::actionLine(HistoryTexts::Change::Reject, names, 0),
                 nb(u"Não aprovar 7 solicitações: 2025/ 000000001, 2025/ 000000002, "
                    u"2025/ 000000003, 2025/ 000000004, 2025/ 000000005 e mais 2"_s));
        // Three names fit without a remainder, and three decisions taken over bring the second
        // line in its plural form.
        QCOMPARE(HistoryTexts::actionLine(HistoryTexts::Change::Approve, names.mid(0, 3), 3),
                 nb(u"Aprovar 3 solicitações: 2025/ 000000001, 2025/ 000000002, 2025/ 000000003\n"
                    u"3 já aprovadas por outro aprovador serão aprovadas em seu nome"_s));
    }

    void aRefusalMidwayIsToldOnTheResultLine()
    {
        // The trigger refuses request 25 alone. It comes in as the extra SQL, after the fixtures
        // have stored their rows.
        startAs(u"APROVADOR"_s, uR"(
            CREATE FUNCTION public.recusa_25() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.numero_solicitacao = 25 THEN RAISE EXCEPTION 'Material bloqueado para compra'; END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER recusa BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.recusa_25();)"_s);
        auto h = openHistory();
        // The result depends on this order: 21 is written before the refused 25, and 22 would come
        // after it.
        QCOMPARE(listed(*h->Q_Aprovada), (QList<int>{21, 25, 22}));
        h->DBGrid1->setFocus();
        h->DBGrid1->selectAll();
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { h->B_Cancela->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(m_log->errors().size(), 1);
        // 21 stays cancelled although a later request failed, so the requests are not stored as
        // one whole. 22 keeps its decision because the run stops at the first error.
        QCOMPARE(decision(server(), 21), u"-|-|-"_s);
        QCOMPARE(decision(server(), 25), u"N|APROVADOR|hoje"_s);
        QCOMPARE(decision(server(), 22), u"N|APROVADOR|hoje"_s);
        QCOMPARE(h->lblResultado->text(),
                 u"1 decisão cancelada; parou em um erro: veja a mensagem"_s);
        QCOMPARE(script.shown().size(), 1);
    }

    void aConnectionEndedByAnotherSessionMidwayIsToldRequestByRequest()
    {
        // Writing 25 waits for a lock that a second session holds; that session then ends
        // the module's server session.
        startAs(u"APROVADOR"_s, uR"(
            CREATE FUNCTION public.espera_25() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.numero_solicitacao = 25 THEN PERFORM pg_advisory_xact_lock(4242); END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER espera BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.espera_25();)"_s);
        auto h = openHistory();
        // The same order as in the refusal test: 21 is stored, 25 is the one in flight when the
        // connection ends, and 22 has not been sent.
        QCOMPARE(listed(*h->Q_Aprovada), (QList<int>{21, 25, 22}));
        // The second session has to be a process of its own, because it must act while this one is
        // blocked in its write of 25.
        QProcess second;
        // the administrator's password file the test cluster keeps
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PGPASSFILE"_s, TestDatabase::clusterDir() + u"/pgpass"_s);
        second.setProcessEnvironment(env);
        // The block takes the lock, looks every 10 ms for a session of this database that waits
        // for an advisory lock, ends it and stops. It measures its limit of 60 s with
        // clock_timestamp(), since now() stands still inside a transaction and the loop would
        // never reach it. The lock belongs to the session and is released when psql exits.
        second.start(u"psql"_s, {u"-X"_s, u"-q"_s, u"-h"_s, TestDatabase::socketDir(), u"-U"_s,
                                 u"postgres"_s, u"-d"_s, server().name(), u"-c"_s, uR"(
            DO $$
            DECLARE
              since timestamptz := clock_timestamp();
              waiting int;
            BEGIN
              PERFORM pg_advisory_lock(4242);
              LOOP
                SELECT pid INTO waiting FROM pg_locks
                 WHERE locktype = 'advisory' AND NOT granted AND database =
                       (SELECT oid FROM pg_database WHERE datname = current_database());
                IF waiting IS NOT NULL THEN
                  PERFORM pg_terminate_backend(waiting);
                  EXIT;
                END IF;
                EXIT WHEN clock_timestamp() - since > interval '60 s';
                PERFORM pg_sleep(0.01);
              END LOOP;
            END $$)"_s});
        // Having started psql does not mean having the lock, so the lock itself is waited for
        // next, in pg_locks.
        QVERIFY(second.waitForStarted());
        // this lock in this database only: tests running beside this one take advisory locks too
        QTRY_COMPARE_WITH_TIMEOUT(
            server()
                .scalar(u"SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted"
                        u" AND objid = 4242 AND database = (SELECT oid FROM pg_database"
                        u" WHERE datname = current_database())"_s)
                .toInt(),
            1, 20000);
        // The lock is held from here on. Had the change begun earlier, 25 could have taken the
        // lock itself and been written without waiting.
        h->DBGrid1->setFocus();
        h->DBGrid1->selectAll();
        prompts::Script script;
        // One entry for each exception that reaches the handler. Exactly one `true` is expected:
        // the lost connection is reported once, as a DbError that knows its cause, and is not
        // followed by others for the remaining requests.
        QList<bool> lost;
        ModuleApplication::instance().setExceptionHandler([&](const std::exception &e) {
            const auto *error = dynamic_cast<const db::DbError *>(&e);
            lost << (error && error->connectionLost());
        });
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { h->B_Cancela->click(); });
        QVERIFY(modals.clean());
        // psql ends by itself after terminating the waiting session; a psql that never found one
        // would still be looping here.
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(lost, QList<bool>{true});

        // what was written before stays, the request in flight is not taken for written, and
        // the one after it was never sent
        QCOMPARE(decision(server(), 21), u"-|-|-"_s);
        // Ending the session undid the update that was waiting, so 25 still has its former
        // decision. The window cannot know that, and so its message lists 25 apart, as
        // unconfirmed.
        QCOMPARE(decision(server(), 25), u"N|APROVADOR|hoje"_s);
        QCOMPARE(decision(server(), 22), u"N|APROVADOR|hoje"_s);
        QCOMPARE(script.texts(),
                 QStringList{u"A conexão caiu no meio da gravação: 1 de 3 solicitações foram "
                             u"decididas.\n\n"
                             u"Decididas:\n"
                             u"2025/ 000000021\n\n"
                             u"Não alteradas:\n"
                             u"2025/ 000000022: não chegou a ser gravada\n\n"
                             u"Sem confirmação do servidor (confira quando a lista for lida de "
                             u"novo):\n"
                             u"2025/ 000000025"_s});
        QCOMPARE(h->lblResultado->text(),
                 u"1 decisão cancelada; parou em um erro: veja a mensagem"_s);
    }

    // ------------------------------------------------------------ concurrent changes

    void whatOthersDidInBetweenStandsAndIsTold()
    {
        startAs(u"APROVADOR"_s);
        // The windows work with the module that the global pointer names, so both workstations
        // live in one process and the pointer is switched whenever the other one is to act.
        TDataModule_Library *first = DataModule_Library;
        // a second workstation, logged in as APROVADOR2, with its own history window
        auto secondHost = server().connect(u"APROVADOR2"_s);
        auto second = std::make_unique<TDataModule_Library>();
        useHostConnection(*second->Database1, server(), *secondHost, u"APROVADOR2"_s);
        // Puts the pointer back even when a failed check leaves the test early. It is declared
        // after `second` and so destroyed before it, which keeps the pointer from naming a
        // destroyed module.
        struct Restore
        {
            TDataModule_Library *dm;
            ~Restore() { DataModule_Library = dm; }
        } restore{first};

        auto h1 = openHistory();
        QCOMPARE(listedSorted(*h1->Q_Aprovada), (QList<int>{21, 22, 25}));
        // selected now: leaving a date later would read the list again
        h1->DBGrid1->setFocus();
        QTRY_VERIFY(h1->DBGrid1->hasFocus());
        h1->DBGrid1->selectAll();
        // Switched before the second pair of windows is built, so that they log in and read as
        // APROVADOR2.
        DataModule_Library = second.get();
        auto pending2 = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        pending2->show();
        activate(pending2.get());
        chooseCompany(*pending2, 0);
        auto h2 = openHistory(pending2.get());
        // The scope is that of APROVADOR2, which lacks 22; the change below is made on a request
        // that both histories list.
        QCOMPARE(listedSorted(*h2->Q_Aprovada), (QList<int>{21, 25}));

        // APROVADOR2 rejects 21 ...
        prompts::Script script;
        selectRequests(h2->DBGrid1, {21});
        Modals secondChanges;
        secondChanges.then(typePassword());
        secondChanges.run([&] { h2->B_NaoAprova->click(); });
        QVERIFY(secondChanges.clean());
        // ... and a buyer puts 25 into a purchase process
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET ano_processo = 2025, numero_processo = 900"
            " WHERE numero_solicitacao = 25"_s);

        // Back to the first workstation before its window acts, or its cancelling would run with
        // the module of APROVADOR2.
        DataModule_Library = first;
        activate(h1.get());
        // All three are still selected as read earlier: the first window has not noticed the two
        // changes, which is the situation to be tested.
        QCOMPARE(h1->DBGrid1->selectedRows().size(), 3);
        Modals firstCancels;
        firstCancels.then(typePassword());
        firstCancels.run([&] { h1->B_Cancela->click(); });
        QVERIFY(firstCancels.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));

        // Of the three, 21 keeps the newer rejection, 25 stays because of its purchase process,
        // and only 22 is cancelled. The message must name the two that were left alone and not the
        // one that was written.
        QCOMPARE(decision(server(), 21), u"N|APROVADOR2|hoje"_s);
        QCOMPARE(decision(server(), 25), u"N|APROVADOR|hoje"_s);
        QCOMPARE(decision(server(), 22), u"-|-|-"_s);

        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().icon, prompts::Icon::Warning);
        const QString told = script.shown().first().text;
        QVERIFY2(
            told.contains(u"2025/ 000000021: já não aprovada por APROVADOR2 em "_s + todayText()),
            qPrintable(told));
        QVERIFY2(told.contains(u"2025/ 000000025: entrou no processo de compra 2025/900"_s),
                 qPrintable(told));
        QVERIFY2(!told.contains(u"000000022"_s), qPrintable(told));
        // read again: 21 as APROVADOR2 left it, 25 out of reach, 22 cancelled
        QCOMPARE(listed(*h1->Q_Aprovada), QList<int>{21});
        QCOMPARE(h1->lblResultado->text(),
                 u"1 decisão cancelada; 2 não alteradas: veja a mensagem"_s);

        // Windows go before what they use: h2 before its owner pending2, and `second` last, as its
        // connection serves both.
        h2.reset();
        pending2.reset();
        h1.reset();
        second.reset();
    }

    // A second approver's newer decision keeps the status the list showed: a re-approval
    // (21, approved by APROVADOR2 yesterday, again today) or a rejection taken back (26,
    // approved by the user, rejected and approved again by APROVADOR2). None of the three
    // changes may overwrite or take it back.
    void anotherApproversNewerDecisionStands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("rejectFirst");
        QTest::addColumn<int>("numero");
        // Each button comes with a filter under which it is enabled: approving needs a single
        // status, rejecting needs "Todas". Two rows for each of the three buttons make six cases.
        for (const auto &[name, button, item] :
             {std::tuple{"approve", u"B_Aprova"_s, int(History::Confirmadas)},
              std::tuple{"reject", u"B_NaoAprova"_s, int(History::Todas)},
              std::tuple{"cancel", u"B_Cancela"_s, int(History::Todas)}}) {
            QTest::addRow("%s after a re-approval", name) << button << item << false << 21;
            QTest::addRow("%s after S-N-S", name) << button << item << true << 26;
        }
    }
    void anotherApproversNewerDecisionStands()
    {
        QFETCH(QString, button);
        QFETCH(int, item);
        QFETCH(bool, rejectFirst);
        QFETCH(int, numero);
        // 26 starts as the user's own approval of today. After the rejection and the new approval
        // it has the same status and the same date as before.
        startAs(u"APROVADOR"_s, uR"(
            INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                   codigo_material, quantidade, aprovado, autorizante, data_aprovacao, codigo_funcionario,
                   codigo_usuario, data)
            VALUES (2025, 26, 1, 101, 4, 'S', 'APROVADOR', current_date, 12, 'SOLICITANTE', localtimestamp(0));)"_s);
        TDataModule_Library *first = DataModule_Library;
        auto secondHost = server().connect(u"APROVADOR2"_s);
        auto second = std::make_unique<TDataModule_Library>();
        useHostConnection(*second->Database1, server(), *secondHost, u"APROVADOR2"_s);
        struct Restore
        {
            TDataModule_Library *dm;
            ~Restore() { DataModule_Library = dm; }
        } restore{first};

        auto h1 = openHistory();
        QTest::mouseClick(h1->RadioGroup1->button(item), Qt::LeftButton);
        // Selected before the other workstation acts, so the first window goes on with the
        // decision as it was then.
        selectRequests(h1->DBGrid1, {numero});

        // APROVADOR2, at another workstation, decides the request again
        DataModule_Library = second.get();
        auto pending2 = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        pending2->show();
        activate(pending2.get());
        chooseCompany(*pending2, 0);
        auto h2 = openHistory(pending2.get());
        // One complete change at the second workstation. The click on the filter reads the list
        // again, so the request is found with the status the step before gave it, and it has to
        // come before the selection, which a read clears.
        auto secondDoes = [&](History::Situacao situacao, SpeedButton *action) {
            QTest::mouseClick(h2->RadioGroup1->button(situacao), Qt::LeftButton);
            selectRequests(h2->DBGrid1, {numero});
            Modals modals;
            modals.then(typePassword());
            modals.run([&] { action->click(); });
            QVERIFY(modals.clean());
        };
        if (rejectFirst) {
            // The rejection is made under "Todas", and the approval after it needs the filter at
            // the rejections: that is where 26 now stands and where B_Aprova is enabled.
            secondDoes(History::Todas, h2->B_NaoAprova);
            QCOMPARE(decision(server(), numero), u"N|APROVADOR2|hoje"_s);
            secondDoes(History::NaoConfirmadas, h2->B_Aprova);
        } else {
            secondDoes(History::Confirmadas, h2->B_Aprova);
        }
        // Only one part differs from what the first window read. 21 went from "S|APROVADOR2|antes"
        // to "S|APROVADOR2|hoje", where just the date tells, and 26 from "S|APROVADOR|hoje" to
        // "S|APROVADOR2|hoje", where just the approver does. A comparison of the status alone
        // would miss both.
        QCOMPARE(decision(server(), numero), u"S|APROVADOR2|hoje"_s);

        DataModule_Library = first;
        activate(h1.get());
        QCOMPARE(h1->DBGrid1->selectedRows().size(), 1);
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { h1->findChild<QAbstractButton *>(button)->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));

        // The row is exactly as APROVADOR2 left it; for "approve" the status alone would prove
        // nothing, as S would be stored either way.
        QCOMPARE(decision(server(), numero), u"S|APROVADOR2|hoje"_s);
        QCOMPARE(script.shown().size(), 1);
        const QString told = script.shown().first().text;
        QVERIFY2(told.contains(
                     u"2025/ %1: já aprovada por APROVADOR2 em %2"_s.arg(numero, 9, 10, QChar(u'0'))
                         .arg(todayText())),
                 qPrintable(told));
        QCOMPARE(h1->lblResultado->text(), u"Nenhuma solicitação foi alterada: veja a mensagem"_s);

        h2.reset();
        pending2.reset();
        h1.reset();
        second.reset();
    }

    // Each column the list read stands for the decision the user saw: a change to any of
    // them after the list was read (by any program) leaves the request alone.
    void eachDecisionColumnTheListReadGuardsTheChange_data()
    {
        // Each case changes a single column of 21, which starts as "S|APROVADOR2|antes". `after`
        // is that state with only the outside change in it, so a trace of the user's button would
        // show.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        QTest::newRow("approver") << u"autorizante = 'CHEFE'"_s << int(History::Todas)
                                  << u"B_Cancela"_s << u"S|CHEFE|antes"_s;
        QTest::newRow("decision date") << u"data_aprovacao = current_date"_s << int(History::Todas)
                                       << u"B_NaoAprova"_s << u"S|APROVADOR2|hoje"_s;
        // decision() does not read the redirection columns, so in this case and the next `after`
        // equals the starting state, and the message naming the request is what shows that the
        // change was noticed.
        QTest::newRow("redirection")
            << u"usuario_redirecionamento = 'CHEFE'"_s << int(History::Confirmadas) << u"B_Aprova"_s
            << u"S|APROVADOR2|antes"_s;
        QTest::newRow("redirection date")
            << u"data_redirecionamento = current_date"_s << int(History::Todas) << u"B_Cancela"_s
            << u"S|APROVADOR2|antes"_s;
    }
    void eachDecisionColumnTheListReadGuardsTheChange()
    {
        QFETCH(QString, change);
        QFETCH(int, item);
        QFETCH(QString, button);
        QFETCH(QString, after);
        startAs(u"APROVADOR"_s);
        auto h = openHistory();
        QTest::mouseClick(h->RadioGroup1->button(item), Qt::LeftButton);
        // The selection comes first and the update after it, so the window still holds the old
        // values when the button is clicked.
        selectRequests(h->DBGrid1, {21});
        server().exec(u"UPDATE talix_mat.solicitacao_compra SET "_s + change +
                      u" WHERE numero_solicitacao = 21"_s);
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { h->findChild<QAbstractButton *>(button)->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(decision(server(), 21), after);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.shown().first().text.contains(u"2025/ 000000021"_s),
                 qPrintable(script.shown().first().text));
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }
};

QTEST_MAIN(TestAprovacaoHistorico)
#include "tst_aprovacao_historico.moc"
