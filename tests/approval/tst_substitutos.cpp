// An approver's absence: the substitute's pending list holds the absent approver's requests
// while the absence is in force, nobody else's list changes, and a decision taken as substitute
// is marked for the absent approver.
#include "approval/ApprovalSql.h"
#include "approval/PendingListTexts.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Ausencias.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/DataModule_Library.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "tests/approval/AguardandoAnterior.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"

#include <array>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Request 12: OUTRO's, in CHEFE's group (1,2), so CHEFE's own list is {12}.
const QString kChefeRequest =
    u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
    u"codigo_empresa,"
    " codigo_material, quantidade, aprovado, codigo_funcionario, codigo_usuario)"
    " VALUES (2025, 12, 1, 102, 4, 'P', 21, 'OUTRO')"_s;

// Builds one INSERT whose days are offsets from the server's current_date: -1 and 7 mean yesterday
// to a week from today. The closing semicolon lets two results be joined into one script, as the
// chain case does. Names go in unescaped, so pass plain ones without quotes.
QString absence(const QString &user, const QString &substitute, int from, int to)
{
    // The two-argument arg() fills %1 and %2 together; each later arg() takes the lowest marker
    // left, so from lands in %3 and to in %4.
    return u"INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, "
           u"data_fim)"
           " VALUES ('%1', '%2', current_date + %3, current_date + %4);"_s.arg(user, substitute)
               .arg(from)
               .arg(to);
}

// Runs a pending list for `user` and reads it to the end, so callers can rely on recordCount() and
// index any row. Company 0 lists all companies: APROVADOR's list then holds 1 and 11 of company 1
// and 2 of company 2. The query is built on db's address, so keep db alive longer than the result.
std::unique_ptr<db::Query> openList(db::Database &db, const QStringList &sql, const QString &user,
                                    int company)
{
    auto q = std::make_unique<db::Query>(&db);
    q->setSql(sql);
    q->param(u"usuario"_s).setAsString(user);
    q->param(u"us"_s).setAsString(user);
    q->param(u"codigo_empresa"_s).setAsFloat(company);
    q->open();
    q->fetchAll();
    return q;
}

// "number:reason" of each row, in list order; T rows name whom they stand in for.
QString rows(db::Query &q)
{
    // Keeps list order, so comparing the string checks order as well as content. Request 1 listed
    // for an absent APROVADOR and CHEFE's own 12 give "1:T/APROVADOR 12:S"; an empty list gives an
    // empty string.
    QStringList out;
    const int n = q.fieldIndex(u"NUMERO_SOLICITACAO"_s);
    const int m = q.fieldIndex(u"MOTIVO"_s);
    const int s = q.fieldIndex(u"SUBSTITUINDO"_s);
    for (int row = 0; row < q.recordCount(); ++row) {
        QString line = q.valueAt(row, n).toString() + u':' + q.valueAt(row, m).toString();
        if (!q.valueAt(row, s).isNull())
            line += u'/' + q.valueAt(row, s).toString();
        out << line;
    }
    return out.join(u' ');
}

// Returns a step that confirms a decision with the password. It is copied into the lambda because
// the step runs later, when the argument, perhaps the default temporary, is gone.
Modals::Step typePassword(const QString &password = u"senha"_s)
{
    return [password](QWidget *modal) {
        // Null when some other modal window came up; the check then fails the test and leaves the
        // step before anything is typed into it.
        auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
        QVERIFY(login);
        QTest::keyClicks(login->Senha, password);
        QTest::keyClick(login->Senha, Qt::Key_Return);
    };
}

// Looks up the company's row in Q_Empresa and picks the same row number in the combo box, so it
// depends on both having the same order.
void chooseCompany(TF_Aprovacao_Solicitacao_Novo &w, int codigo)
{
    db::Query &q = *w.Q_Empresa;
    const int key = q.fieldIndex(u"CODIGO_EMPRESA"_s);
    int row = -1;
    for (int i = 0; i < q.recordCount(); ++i)
        if (q.valueAt(i, key).toInt() == codigo)
            row = i;
    QVERIFY(row >= 0);
    // Chooses through the popup as a user would: setting the view's index only highlights the row,
    // and Return commits it. QComboBox emits activated() for a user's choice, not for a
    // setCurrentIndex() call from code.
    w.combo_empresas->showPopup();
    w.combo_empresas->view()->setCurrentIndex(w.combo_empresas->model()->index(row, 0));
    QTest::keyClick(w.combo_empresas->view(), Qt::Key_Return);
}

void selectRequest(TF_Aprovacao_Solicitacao_Novo &w, int numero)
{
    // The query's row number serves as the grid's row, so the grid must show the rows in query
    // order.
    const int row = int(intColumn(*w.Q_Aguardando, u"NUMERO_SOLICITACAO"_s).indexOf(numero));
    QVERIFY2(row >= 0, qPrintable(QString::number(numero)));
    QueryGrid *grid = w.DBGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(),
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

} // namespace

// The list tests build a TestDatabase and connect as the user in question; the window tests use a
// ModuleFixture and point Database1 at its host connection. Each test makes its own data, so they
// can run in any order.
class TestSubstitutos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErrorLog> m_log;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { m_log = std::make_unique<ErrorLog>(); }
    void cleanup() { m_log.reset(); }

    // With nobody absent, every demo user's list for every company is the one the statement
    // returned before substitutes existed: the same rows with the same values, in order.
    void withNobodyAbsentTheDemoListsAreUnchanged()
    {
        TestDatabase server(TestDatabase::Template::Demo);
        server.exec(u"DELETE FROM talix_mat.substituto_aprovador"_s);
        // Group members and redirect targets, each once. Targets are kept only when a role of that
        // name exists, because the loop below connects as each user.
        const QStringList users =
            server
                .scalar(u"SELECT string_agg(DISTINCT u, ',') FROM ("
                        " SELECT usuario AS u FROM talix_mat.grupo_usuario"
                        " UNION SELECT usuario_redirecionamento FROM talix_mat.solicitacao_compra"
                        "  WHERE usuario_redirecionamento IN (SELECT rolname FROM pg_roles)) x"_s)
                .toString()
                .split(u',');
        // Splitting an empty string gives one empty element, so the check for five also catches a
        // query that found nobody.
        QVERIFY(users.size() >= 5);
        int compared = 0;
        for (const QString &user : users) {
            auto db = server.connect(user, u"talix"_s);
            for (int company = 0; company <= 6; ++company) {
                auto before = openList(*db, Q_AguardandoAnterior, user, company);
                auto now = openList(*db, approvalsql::Q_Aguardando, user, company);
                const QString where = u"%1, empresa %2"_s.arg(user).arg(company);
                // Compared before the cells: the loops run over the old rows, so an extra new row
                // would go unnoticed and a lost one would be read past the end.
                QCOMPARE(now->recordCount(), before->recordCount());
                // Goes by the old statement's columns and finds each by name, so the new one may
                // add columns or reorder them but not lose one.
                for (int f = 0; f < before->fieldCount(); ++f) {
                    const QString name = before->field(f).name();
                    const int g = now->fieldIndex(name);
                    QVERIFY2(g >= 0, qPrintable(name));
                    for (int row = 0; row < before->recordCount(); ++row)
                        QVERIFY2(now->valueAt(row, g) == before->valueAt(row, f),
                                 qPrintable(where + u" linha %1 "_s.arg(row) + name));
                }
                compared += before->recordCount();
            }
        }
        QVERIFY(compared > 20); // the demo's approvers do wait on requests
    }

    // CHEFE stands in for APROVADOR (who waits on 1 and 11 in company 1, 2 in company 2,
    // which CHEFE may not use); CHEFE's own list is {12}.
    void theSubstituteListIsTheUnionOfBothLists_data()
    {
        QTest::addColumn<QString>("absences");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        const QString own = u"12:S"_s;
        const QString both = u"1:T/APROVADOR 11:T/APROVADOR 12:S"_s;
        QTest::newRow("in force") << absence(u"APROVADOR"_s, u"CHEFE"_s, -1, 7) << u"CHEFE"_s
                                  << both;
        // First and last day both count. From -3 to 0 is still in force today and from 0 to 3
        // already is, while 1 to 7 and -7 to -1 leave CHEFE with only 12.
        QTest::newRow("ending today")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, -3, 0) << u"CHEFE"_s << both;
        QTest::newRow("starting today")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, 0, 3) << u"CHEFE"_s << both;
        QTest::newRow("not yet started")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, 1, 7) << u"CHEFE"_s << own;
        QTest::newRow("ended yesterday")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, -7, -1) << u"CHEFE"_s << own;
        QTest::newRow("the absent approver's own list is unchanged")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, -1, 7) << u"APROVADOR"_s << u"1:S 11:R 2:P"_s;
        QTest::newRow("someone else's list is unchanged")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, -1, 7) << u"APROVADOR2"_s << u"1:S"_s;
        // APROVADOR2 confirms group (1,1) too: 1 is SOLICITANTE's, APROVADOR2's subordinate
        QTest::newRow("in both lists: once, with the substitute's own reason")
            << absence(u"APROVADOR"_s, u"APROVADOR2"_s, -1, 7) << u"APROVADOR2"_s
            << u"1:S 11:T/APROVADOR 2:T/APROVADOR"_s;
        // APROVADOR2 gets 12, which is CHEFE's own, but not 11, which CHEFE sees only in
        // APROVADOR's place. Request 1 keeps reason S since APROVADOR2 has it anyway.
        QTest::newRow("chain: a substitute's substitute inherits nothing")
            << absence(u"APROVADOR"_s, u"CHEFE"_s, -1, 7) +
                   absence(u"CHEFE"_s, u"APROVADOR2"_s, -1, 7)
            << u"APROVADOR2"_s << u"1:S 12:T/CHEFE"_s;
    }
    void theSubstituteListIsTheUnionOfBothLists()
    {
        QFETCH(QString, absences);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        TestDatabase server;
        server.exec(kApprovalFixture);
        server.exec(kChefeRequest);
        server.exec(absences);
        auto db = server.connect(user);
        auto list = openList(*db, approvalsql::Q_Aguardando, user, 0);
        QCOMPARE(rows(*list), expected);
        // the count the window shows is of the rows listed
        if (list->recordCount() > 0)
            QCOMPARE(list->fieldByName(u"QTDE_AGUARDANDO"_s).asInteger(), list->recordCount());
    }

    void theReasonNamesTheAbsentApproverAndTheLastDay()
    {
        TestDatabase server;
        server.exec(kApprovalFixture);
        server.exec(absence(u"APROVADOR"_s, u"CHEFE"_s, -1, 7));
        auto db = server.connect(u"CHEFE"_s);
        auto list = openList(*db, approvalsql::Q_Aguardando, u"CHEFE"_s, 0);
        QVERIFY(list->recordCount() > 0);
        // Matches the offset 7 given to absence(); the local date and the server's current_date
        // have to be the same day.
        const QString last = QDate::currentDate().addDays(7).toString(u"dd/MM/yyyy"_s);
        // Request 12 is not inserted here, so CHEFE has no requests of their own and row 0 must be
        // one of APROVADOR's.
        const PendingListTexts::Reason r = PendingListTexts::reasonOf(*list, 0);
        QCOMPARE(PendingListTexts::reasonShort(r), u"substituindo APROVADOR até "_s + last);
        QVERIFY(PendingListTexts::reasonLong(r).contains(u"APROVADOR"_s));
    }

    // The dialog enters, refuses, changes and removes the user's absences; a refusal keeps
    // what was typed, and a change someone else made meanwhile is not overwritten.
    void theAbsencesDialogKeepsTheUsersAbsences()
    {
        ModuleFixture module(TestDatabase::Template::Schema, u"APROVADOR"_s);
        TestDatabase &server = module.server();
        server.exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, server, module.host(), u"APROVADOR"_s);
        const QDate today = QDate::currentDate();
        // Reads the table itself, not the dialog, as offsets from today: one row reads "-1 7 CHEFE
        // férias". string_agg() over no rows is null, which coalesce() turns into the empty string
        // expected after the removal.
        auto absences = [&] {
            return server
                .scalar(u"SELECT coalesce(string_agg(concat_ws(' ', data_inicio - current_date,"
                        " data_fim - current_date, substituto, observacao), ' | '"
                        " ORDER BY data_inicio), '') FROM talix_mat.substituto_aprovador"_s)
                .toString();
        };
        TF_Ausencias dialog;
        dialog.reload();
        dialog.show();
        QCOMPARE(dialog.Lista->topLevelItemCount(), 0);
        prompts::Script script;
        auto type = [&](int from, int to, const QString &who, const QString &note) {
            dialog.De->setDate(today.addDays(from));
            dialog.Ate->setDate(today.addDays(to));
            dialog.Substituto->setText(who);
            dialog.Observacao->setText(note);
        };
        auto kept = [&](int from, int to, const QString &who, const QString &note) {
            return dialog.De->date() == today.addDays(from) &&
                   dialog.Ate->date() == today.addDays(to) && dialog.Substituto->text() == who &&
                   dialog.Observacao->text() == note;
        };

        type(-1, 7, u"CHEFE"_s, u"férias"_s);
        dialog.B_Incluir->click();
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u'|')));
        QCOMPARE(absences(), u"-1 7 CHEFE férias"_s);
        QCOMPARE(dialog.Lista->topLevelItemCount(), 1);
        QVERIFY(dialog.Lista->topLevelItem(0)->text(2).contains(u"Carlos Chefe"_s));

        // refusals: the editors keep what was typed, nothing is written
        struct Refused
        {
            int from, to;
            QString who, told;
        };
        // Each entry breaks one rule only. 5 to 9 overlaps the stored -1 to 7 on days 5 to 7; the
        // others use days 20 and 21, clear of it, so the overlap can't be what refuses them.
        const std::array<Refused, 4> refused{{
            {5, 9, u"APROVADOR2"_s, u"sobrepõe"_s},
            {20, 21, u"APROVADOR"_s, u"próprio substituto"_s},
            {21, 20, u"CHEFE"_s, u"anterior ao primeiro"_s},
            {20, 21, QString(), u"Escolha o substituto"_s},
        }};
        for (const auto &r : refused) {
            script.clear();
            type(r.from, r.to, r.who, u"nota"_s);
            dialog.B_Incluir->click();
            QCOMPARE(script.shown().size(), 1);
            QVERIFY2(script.shown().first().text.contains(r.told),
                     qPrintable(script.shown().first().text));
            QVERIFY(kept(r.from, r.to, r.who, u"nota"_s));
        }
        QCOMPARE(absences(), u"-1 7 CHEFE férias"_s);

        // a change is written while the row is as read; another session's change stands
        dialog.Lista->setCurrentItem(dialog.Lista->topLevelItem(0));
        type(-1, 10, u"CHEFE"_s, u"férias"_s); // the refused text is still in the editors
        script.clear();
        dialog.B_Alterar->click();
        QVERIFY2(script.texts().isEmpty(), qPrintable(script.texts().join(u"|"_s)));
        QCOMPARE(absences(), u"-1 10 CHEFE férias"_s);
        auto other = server.connect(u"APROVADOR"_s);
        db::Query meanwhile(other.get());
        meanwhile.setSqlText(
            u"UPDATE talix_mat.substituto_aprovador SET observacao = 'outra sessão'"_s);
        QCOMPARE(meanwhile.execSql(), 1);
        // The dialog last read the note as férias, and the table now says outra sessão, so the
        // change must be refused.
        type(-1, 12, u"APROVADOR2"_s, u"minha"_s);
        dialog.B_Alterar->click();
        // The script was empty after the first change and hasn't been cleared since, so the one
        // message is this refusal.
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.shown().first().text.contains(u"outra sessão"_s));
        QVERIFY(kept(-1, 12, u"APROVADOR2"_s, u"minha"_s));
        QCOMPARE(absences(), u"-1 10 CHEFE outra sessão"_s);

        // removal, after the question
        script.clear();
        dialog.Lista->setCurrentItem(dialog.Lista->topLevelItem(0));
        // Queued before the click because the question is asked while click() runs.
        script.answer(prompts::Button::Yes);
        dialog.B_Excluir->click();
        QCOMPARE(absences(), QString());
        QCOMPARE(dialog.Lista->topLevelItemCount(), 0);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // Two workstations: the absent approver and the substitute decide request 1 at once. The
    // substitute's approval stands, marked for APROVADOR; APROVADOR is told it was decided.
    void theSubstituteAndTheAbsentApproverDecideOneRequest()
    {
        // DataModule_Library is one global, so the test plays two workstations by pointing it at
        // the right module before it opens or clicks a window. Both windows load request 1 before
        // either decides, which leaves APROVADOR's list out of date when the rejection is made.
        ModuleFixture module(TestDatabase::Template::Schema, u"CHEFE"_s);
        TestDatabase &server = module.server();
        server.exec(kApprovalFixture);
        server.exec(absence(u"APROVADOR"_s, u"CHEFE"_s, -1, 7));
        useHostConnection(*DataModule_Library->Database1, server, module.host(), u"CHEFE"_s);
        TDataModule_Library *first = DataModule_Library;
        auto secondHost = server.connect(u"APROVADOR"_s);
        auto second = std::make_unique<TDataModule_Library>();
        useHostConnection(*second->Database1, server, *secondHost, u"APROVADOR"_s);
        struct Restore
        {
            TDataModule_Library *dm;
            // Also runs when a check returns early. Declared after `second`, it is destroyed
            // first, so the global points back to the first module before the second one is
            // deleted.
            ~Restore() { DataModule_Library = dm; }
        } restore{first};

        // QVERIFY returns without a value and so can't be used in a lambda that returns the
        // window; an inactive window only gives a warning here, and the checks before each
        // decision are strict.
        auto open = [] {
            auto w = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
            w->show();
            QApplication::setActiveWindow(w.get());
            if (!QTest::qWaitForWindowActive(w.get()))
                qWarning("the approvals window did not become active");
            return w;
        };
        // each window reads its list with its own workstation's module
        DataModule_Library = second.get();
        auto absent = open();
        chooseCompany(*absent, 1);
        // Retries while events are processed, since the list need not be filled when
        // chooseCompany() returns.
        QTRY_VERIFY(intColumn(*absent->Q_Aguardando, u"NUMERO_SOLICITACAO"_s).contains(1));
        DataModule_Library = first;
        auto substitute = open();
        chooseCompany(*substitute, 1);
        // Request 12 isn't inserted in this test, so both rows come from APROVADOR's list.
        QTRY_COMPARE(intColumn(*substitute->Q_Aguardando, u"NUMERO_SOLICITACAO"_s),
                     (QList<int>{1, 11}));

        prompts::Script script;
        DataModule_Library = first;
        QApplication::setActiveWindow(substitute.get());
        QVERIFY(QTest::qWaitForWindowActive(substitute.get()));
        selectRequest(*substitute, 1);
        Modals approves;
        approves.then(typePassword());
        approves.run([&] { substitute->B_Aprova->click(); });
        QVERIFY(approves.clean());
        QVERIFY(script.shown().isEmpty());

        DataModule_Library = second.get();
        QApplication::setActiveWindow(absent.get());
        QVERIFY(QTest::qWaitForWindowActive(absent.get()));
        selectRequest(*absent, 1);
        Modals rejects;
        rejects.then(typePassword());
        rejects.run([&] { absent->B_NaoAprova->click(); });
        QVERIFY(rejects.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));

        QCOMPARE(server
                     .scalar(u"SELECT concat_ws(' ', aprovado, autorizante) FROM "
                             "talix_mat.solicitacao_compra WHERE numero_solicitacao = 1"_s)
                     .toString(),
                 u"S CHEFE"_s);
        // Aggregates the whole table, so this single entry also proves that the rejection recorded
        // no decision.
        QCOMPARE(server
                     .scalar(u"SELECT string_agg(concat_ws(' ', acao, usuario, em_nome_de), ' | ')"
                             " FROM talix_mat.solicitacao_compra_decisao"_s)
                     .toString(),
                 u"aprovada CHEFE APROVADOR"_s);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.shown().first().text.contains(u"já aprovada por CHEFE"_s),
                 qPrintable(script.shown().first().text));
        // the absent approver's decisions made (their scope) name whom the substitute stood in for
        {
            DataModule_Library = second.get();
            // Closed with this block, so it is gone before absent, which it was built on, is
            // reset.
            TF_Aprovacao_Solicitacao_Novo_Detalhe history(absent.get(), absent->chosenCompany());
            history.show();
            QTRY_VERIFY(history.Q_Aprovada->isActive());
            const int row = int(intColumn(*history.Q_Aprovada, u"NUMERO_SOLICITACAO"_s).indexOf(1));
            QVERIFY(row >= 0);
            QCOMPARE(
                history.Q_Aprovada->valueAt(row, history.Q_Aprovada->fieldIndex(u"EM_NOME_DE"_s))
                    .toString(),
                u"APROVADOR"_s);
        }
        // Windows go before the module that absent reads through.
        absent.reset();
        substitute.reset();
        second.reset();
    }
};

QTEST_MAIN(TestSubstitutos)
#include "tst_substitutos.moc"
