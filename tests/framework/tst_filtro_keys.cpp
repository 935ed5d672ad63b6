// The filter builder's keys pressed on a real X display, as the X server delivers them.
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/windows/TF_FiltroGlobal.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RealDisplay.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::RealDisplay;

namespace {

QStringList items(const QListWidget *list)
{
    // QListWidget keeps its rows in shown order and this copies them in that order, so a
    // comparison with a list also checks the order.
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestFiltroKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;
    // Members are destroyed in reverse order, so the query goes before the module fixture even if
    // cleanup never runs. Keep m_list declared after m_module.
    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<db::Query> m_list;

    std::unique_ptr<TF_FiltroGlobal> builder(const QString &criterio)
    {
        // Takes its base statement from m_list, so init must have run first.
        auto f = std::make_unique<TF_FiltroGlobal>();
        f->SQL_MAINTABLE = m_list->sqlText();
        f->MemoWhere->setPlainText(criterio);
        return f;
    }

private slots:
    // Qt Test skips every test function when initTestCase fails, so without a usable display the
    // run ends here with the reason.
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(uR"(
            CREATE TABLE pessoa(codigo numeric(6) PRIMARY KEY, nome varchar(40));
            INSERT INTO pessoa VALUES (1, 'ANA'), (2, 'BRUNO');
            GRANT SELECT ON pessoa TO talix_user;)"_s);
        m_list = std::make_unique<db::Query>(&dataBase());
        m_list->setSqlText(u"SELECT codigo, nome FROM pessoa"_s);
        m_list->open();
    }
    void cleanup()
    {
        m_list.reset();
        m_module.reset();
    }

    // Typing into the criterion, Enter for a new line, Alt+L clears, Alt+R restores, Alt+O
    // confirms.
    void criterionKeys()
    {
        auto f = builder(u"codigo > 0"_s);
        ErrorLog errors;
        // A QVERIFY inside the lambda returns from the lambda only, so the texts are collected
        // here and compared after Filtro has returned.
        QString afterEnter, afterClear, afterRestore;
        QString returned;
        Modals modals;
        modals.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            QVERIFY(f->MemoWhere->hasFocus());
            // The new line and the typed text must land behind "codigo > 0"; with the cursor at
            // the start they would go in front of it.
            f->MemoWhere->moveCursor(QTextCursor::End);
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
            QVERIFY2(m_x.type(u"AND codigo < 2"_s), m_x.why());
            afterEnter = f->MemoWhere->toPlainText();
            QVERIFY2(m_x.keys({u"alt+l"_s}), m_x.why());
            afterClear = f->MemoWhere->toPlainText();
            QVERIFY2(m_x.keys({u"alt+r"_s}), m_x.why());
            afterRestore = f->MemoWhere->toPlainText();
            // Alt+R has just put "codigo > 0" back, so the two-line text is set again for Alt+O to
            // confirm it.
            f->MemoWhere->setPlainText(afterEnter);
            QVERIFY2(m_x.keys({u"alt+o"_s}), m_x.why());
        });
        modals.run([&] { returned = f->Filtro(m_list.get(), false); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QCOMPARE(afterEnter, u"codigo > 0\nAND codigo < 2"_s);
        QCOMPARE(afterClear, QString());
        QCOMPARE(afterRestore, u"codigo > 0"_s);
        QCOMPARE(returned, f->ResultCommand);
        // The line break made by Return must reach the statement unchanged.
        QVERIFY(returned.contains(u"codigo > 0\nAND codigo < 2"_s));
    }

    // On the ordering tab Alt+A adds and Alt+R removes; Esc and Alt+C cancel.
    void orderingKeysAndCancel_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Esc") << u"Escape"_s;
        QTest::newRow("Alt+C") << u"alt+c"_s;
    }
    void orderingKeysAndCancel()
    {
        QFETCH(QString, cancel);
        auto f = builder(QString());
        QStringList afterAdd, afterRemove;
        QString returned;
        Modals modals;
        modals.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            QVERIFY2(m_x.keys({u"ctrl+Tab"_s}), m_x.why());
            QCOMPARE(f->PageControl1->currentIndex(), 1);
            f->ListFieldOrder->setFocus();
            // Row 0 is codigo, the column afterAdd is compared with.
            f->ListFieldOrder->setCurrentRow(0);
            QVERIFY2(m_x.keys({u"alt+a"_s}), m_x.why());
            afterAdd = items(f->ListFieldOrderSelect);
            f->ListFieldOrderSelect->setFocus();
            f->ListFieldOrderSelect->setCurrentRow(0);
            // The same key restores the criterion on the first page, so this step also shows that
            // Alt+R follows the page in view.
            QVERIFY2(m_x.keys({u"alt+r"_s}), m_x.why());
            afterRemove = items(f->ListFieldOrderSelect);
            QVERIFY2(m_x.keys({cancel}), m_x.why());
        });
        modals.run([&] { returned = f->Filtro(m_list.get(), false); });
        QVERIFY(modals.clean());
        QCOMPARE(afterAdd, QStringList{u"codigo"_s});
        QCOMPARE(afterRemove, QStringList());
        // A cancelled dialog gives back the list's own statement, not one wrapped by the builder,
        // so a caller can use the returned text either way.
        QCOMPARE(returned, m_list->sqlText());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(TestFiltroKeys)
#include "tst_filtro_keys.moc"
