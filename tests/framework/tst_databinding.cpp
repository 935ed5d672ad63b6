// The data-aware controls over one test row set: each shows its field, follows the current
// row, and writes what the user changed back to the field while the row is being edited, and
// only then.
#include "data/Helpers.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/Field.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "tests/support/ModuleFixture.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

const QString kTestTable = uR"(
CREATE SCHEMA amarra;
CREATE TABLE amarra.linha (id integer PRIMARY KEY, texto varchar(20), data date, memo text,
                           marcado varchar(1), tipo varchar(1));
INSERT INTO amarra.linha VALUES (1, 'um', '2024-01-05', 'nota um', '1', 'A'),
                                (2, 'dois', NULL, 'nota dois', '0', 'B');
GRANT USAGE ON SCHEMA amarra TO talix_user;
GRANT SELECT ON ALL TABLES IN SCHEMA amarra TO talix_user;
)"_s;

const QStringList kTipos = {u"A"_s, u"B"_s, u"C"_s};

// A field's value in the terms the controls are compared in: dates as yyyy-mm-dd, null empty.
QString fieldText(const db::Field &f)
{
    if (f.isNull())
        return {};
    if (f.type() == db::FieldType::Date || f.type() == db::FieldType::DateTime)
        return f.asDate().toString(Qt::ISODate);
    return f.asString();
}

QWidget *makeBound(const QString &control, const QString &field, db::DataSource *source)
{
    if (control == u"DBEdit") {
        auto *e = new DBEdit;
        e->bind(source, field);
        return e;
    }
    if (control == u"DBDateEdit") {
        auto *e = new DBDateEdit;
        e->bind(source, field);
        return e;
    }
    if (control == u"DBMemo") {
        auto *m = new DBMemo;
        m->bind(source, field);
        return m;
    }
    if (control == u"DBCheckBox") {
        auto *c = new DBCheckBox;
        c->bind(source, field);
        return c;
    }
    auto *r = new DBRadioGroup;
    r->setItems(kTipos);
    r->bind(source, field, kTipos);
    return r;
}

// What the control shows, in the field's terms.
QString shown(QWidget *w)
{
    if (auto *d = qobject_cast<DBDateEdit *>(w))
        return d->isBlank() ? QString() : d->date().toString(Qt::ISODate);
    if (auto *e = qobject_cast<DBEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<DBMemo *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<DBCheckBox *>(w))
        return c->isChecked() ? u"1"_s : u"0"_s;
    auto *r = qobject_cast<DBRadioGroup *>(w);
    return r->itemIndex() < 0 ? QString() : kTipos.value(r->itemIndex());
}

// The user's change, as the control hands it on: a typed text when saving takes it, a click.
void change(QWidget *w)
{
    if (auto *d = qobject_cast<DBDateEdit *>(w)) {
        d->setDate(QDate(2024, 2, 29));
        d->updateRecord();
    } else if (auto *e = qobject_cast<DBEdit *>(w)) {
        e->setText(u"três"_s);
        e->updateRecord();
    } else if (auto *m = qobject_cast<DBMemo *>(w)) {
        m->setPlainText(u"nota nova"_s);
        m->updateRecord();
    } else if (auto *c = qobject_cast<DBCheckBox *>(w)) {
        c->click();
    } else {
        qobject_cast<DBRadioGroup *>(w)->button(2)->click();
    }
}

} // namespace

class TestDataBinding : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;

private slots:
    void initTestCase()
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        m_module->server().exec(kTestTable);
    }
    void cleanupTestCase() { m_module.reset(); }

    void showsFollowsAndWritesBack_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("written");
        QTest::newRow("edit") << u"DBEdit"_s << u"texto"_s << u"um"_s << u"dois"_s << u"três"_s;
        QTest::newRow("date") << u"DBDateEdit"_s << u"data"_s << u"2024-01-05"_s << QString()
                              << u"2024-02-29"_s;
        QTest::newRow("memo") << u"DBMemo"_s << u"memo"_s << u"nota um"_s << u"nota dois"_s
                              << u"nota nova"_s;
        QTest::newRow("check box") << u"DBCheckBox"_s << u"marcado"_s << u"1"_s << u"0"_s << u"0"_s;
        QTest::newRow("radio group")
            << u"DBRadioGroup"_s << u"tipo"_s << u"A"_s << u"B"_s << u"C"_s;
    }
    void showsFollowsAndWritesBack()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, written);

        db::Query q(&dataBase());
        q.setSql({u"SELECT * FROM amarra.linha ORDER BY id"_s});
        q.setCachedUpdates(true);
        q.open();
        db::DataSource source(&q);
        const std::unique_ptr<QWidget> w(makeBound(control, field, &source));
        QCOMPARE(shown(w.get()), first);

        QVERIFY(q.moveTo(1));
        QCOMPARE(shown(w.get()), second);

        // browsing, a change stays in the control
        change(w.get());
        QCOMPARE(fieldText(q.fieldByName(field)), second);
        QVERIFY(q.moveTo(0));
        QCOMPARE(shown(w.get()), first);

        q.edit();
        change(w.get());
        QCOMPARE(fieldText(q.fieldByName(field)), written);
        QCOMPARE(shown(w.get()), written);
        q.cancel();
        QCOMPARE(shown(w.get()), first);
    }
};

QTEST_MAIN(TestDataBinding)
#include "tst_databinding.moc"
