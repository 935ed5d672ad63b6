// The data-aware controls over one test row set: each shows its field, follows the current
// row, and writes what the user changed back to the field while the row is being edited, and
// only then.
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/Field.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "tests/support/ModuleFixture.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Row 1 has a value in each column, while row 2 leaves data and quantidade NULL, so moving to it
// also shows how a blank date appears. The role gets SELECT and nothing more: the edits made below
// stay in the queries' cached updates and are not sent to the server.
const QString kTestTable = uR"(
CREATE SCHEMA amarra;
CREATE TABLE amarra.linha (id integer PRIMARY KEY, texto varchar(20), data date, memo text,
                           marcado varchar(1), tipo varchar(1), quantidade numeric(15, 3));
INSERT INTO amarra.linha VALUES (1, 'um', '2024-01-05', 'nota um', '1', 'A', 12.5),
                                (2, 'dois', NULL, 'nota dois', '0', 'B', NULL);
GRANT USAGE ON SCHEMA amarra TO talix_user;
GRANT SELECT ON ALL TABLES IN SCHEMA amarra TO talix_user;
)"_s;

// Used both as the captions of the radio group and as the values it stands for, so the item index
// leads straight to the field's text: index 2 is "C".
const QStringList kTipos = {u"A"_s, u"B"_s, u"C"_s};

QLocale localeNamed(const QString &name)
{
    return name == u"C" ? QLocale::c() : QLocale(name);
}

// A field's value in the terms the controls are compared in: dates as yyyy-mm-dd, null empty.
QString fieldText(const db::Field &f)
{
    // Null is settled before the type is looked at, so the NULL date of row 2 gives an empty text,
    // which is also what shown() returns for a blank date edit.
    if (f.isNull())
        return {};
    if (f.type() == db::FieldType::Date || f.type() == db::FieldType::DateTime)
        return f.asDate().toString(Qt::ISODate);
    return f.asString();
}

// The widget has no parent, so the caller owns it and must delete it before the data source goes.
// A name that matches none of the four tested ones ends up as a radio group.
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
    // A blank date edit is asked about first, because date() alone could not tell the test that
    // the field is null.
    if (auto *d = qobject_cast<DBDateEdit *>(w))
        return d->isBlank() ? QString() : d->date().toString(Qt::ISODate);
    if (auto *e = qobject_cast<DBEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<DBMemo *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<DBCheckBox *>(w))
        return c->isChecked() ? u"1"_s : u"0"_s;
    auto *r = qobject_cast<DBRadioGroup *>(w);
    // No selected item has an index below 0 and counts as an empty field; otherwise the index is
    // turned back into its value, so index 1 gives "B".
    return r->itemIndex() < 0 ? QString() : kTipos.value(r->itemIndex());
}

// The user's change, as the control hands it on: a typed text when saving takes it, a click.
void change(QWidget *w)
{
    // Setting a date or text from code is not the same as leaving the control, so updateRecord()
    // is called to hand the value on. The new values differ from both rows of the table, so an
    // unchanged field cannot pass for a written one.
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
        // A click toggles, so the result depends on the current row: on row 1, which holds '1',
        // the box goes to "0", and on row 2 it goes from '0' to "1". The click itself hands the
        // value on, with no updateRecord().
        c->click();
    } else {
        qobject_cast<DBRadioGroup *>(w)->button(2)->click();
    }
}

// An edit bound to the first line's quantity, the line being edited, on a workstation of
// `locale` for as long as it lives.
struct QuantityEdit
{
    // saved is initialised before this body runs, so it holds the previous default locale when
    // setDefault() replaces it. The new locale is in place before the edit is bound, and edit()
    // comes last so that updateRecord() finds the row open for writing.
    explicit QuantityEdit(const QLocale &locale) : q(&dataBase())
    {
        QLocale::setDefault(locale);
        q.setSql({u"SELECT * FROM amarra.linha ORDER BY id"_s});
        q.setCachedUpdates(true);
        q.open();
        source = std::make_unique<db::DataSource>(&q);
        edit.bind(source.get(), u"quantidade"_s);
        q.edit();
    }
    // The default locale belongs to the whole process. Restoring it in the destructor also covers
    // a test that returns early on a failed comparison, so the next data row starts from the same
    // state.
    ~QuantityEdit() { QLocale::setDefault(saved); }
    Q_DISABLE_COPY_MOVE(QuantityEdit)

    const QLocale saved;
    // Members are destroyed in reverse order: the edit goes before the source it is bound to, and
    // the source before the query it points at. Keep this order when adding members.
    db::Query q;
    std::unique_ptr<db::DataSource> source;
    DBEdit edit;
};

} // namespace

// One fixture serves all the tests of the class, since none of them changes the stored rows; each
// test opens its own query and works on cached changes.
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
        // first and second are what the control shows on rows 1 and 2, and written is what
        // change() leaves on row 1. For the check box that is "0", as the click toggles the stored
        // '1'; for the date, second is empty because row 2 holds NULL.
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
        // Declared after the query and the source, so the control is destroyed while both still
        // exist.
        const std::unique_ptr<QWidget> w(makeBound(control, field, &source));
        QCOMPARE(shown(w.get()), first);

        QVERIFY(q.moveTo(1));
        QCOMPARE(shown(w.get()), second);

        // browsing, a change stays in the control
        change(w.get());
        // The query is only browsing, so the field still has row 2's value although the control
        // now shows something else. Moving to row 0 then makes the control read the field again
        // and drops the text left in it.
        QCOMPARE(fieldText(q.fieldByName(field)), second);
        QVERIFY(q.moveTo(0));
        QCOMPARE(shown(w.get()), first);

        q.edit();
        change(w.get());
        QCOMPARE(fieldText(q.fieldByName(field)), written);
        QCOMPARE(shown(w.get()), written);
        // Cancelling gives the field its old value, and the control has to follow without a move
        // to another row.
        q.cancel();
        QCOMPARE(shown(w.get()), first);
    }

    // A number shows in the workstation's language, as it is typed back: no group separator,
    // no exponent.
    void showsNumbersInTheWorkstationsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pt decimals") << u"pt_BR"_s << 12.5 << u"12,5"_s;
        QTest::newRow("pt thousands") << u"pt_BR"_s << 101001.0 << u"101001"_s;
        // In the 'g' number format with its default six digits this value would read 1e+06, which
        // is the exponent the edit must not show.
        QTest::newRow("pt million") << u"pt_BR"_s << 1e6 << u"1000000"_s;
        QTest::newRow("pt small") << u"pt_BR"_s << 0.001 << u"0,001"_s;
        QTest::newRow("pt negative") << u"pt_BR"_s << -1234.75 << u"-1234,75"_s;
        QTest::newRow("es decimals") << u"es_ES"_s << 12.5 << u"12,5"_s;
        QTest::newRow("es thousands") << u"es_ES"_s << 12345.0 << u"12345"_s;
        QTest::newRow("en decimals") << u"en_US"_s << 1234.5 << u"1234.5"_s;
        QTest::newRow("C") << u"C"_s << 12.5 << u"12.5"_s;
    }
    void showsNumbersInTheWorkstationsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QuantityEdit line(localeNamed(locale));
        db::Query &q = line.q;
        DBEdit &edit = line.edit;
        // The value is set on the field, not typed, so this checks the path from field to edit;
        // the updateRecord() below then checks the way back through the same text.
        q.fieldByName(u"quantidade"_s).setValue(value);
        QCOMPARE(edit.text(), shown);
        // shown and handed back unchanged, the value keeps every digit
        edit.updateRecord();
        QCOMPARE(q.fieldByName(u"quantidade"_s).asFloat(), value);
    }

    // What the user types is read in the workstation's language. A '.' or ',' that is not the
    // decimal separator is refused rather than read as a group separator: "12.5" must never
    // become 125, nor "1.500" fifteen hundred for a user who meant one and a half. A refused
    // text is said in the user's words, stays in the edit and leaves the field as it was.
    void readsTypedNumbersInTheWorkstationsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        const QVariant refused;
        // A valid variant that holds no double, which keeps an emptied edit (the field becomes
        // null) apart from a refused text (an invalid variant, the field stays as it was).
        const QVariant null(QMetaType::fromType<double>());
        QTest::newRow("pt comma") << u"pt_BR"_s << u"12,5"_s << QVariant(12.5);
        QTest::newRow("pt integer") << u"pt_BR"_s << u"7"_s << QVariant(7.0);
        QTest::newRow("pt spaces") << u"pt_BR"_s << u" 3,25 "_s << QVariant(3.25);
        QTest::newRow("pt negative") << u"pt_BR"_s << u"-0,5"_s << QVariant(-0.5);
        QTest::newRow("pt empty") << u"pt_BR"_s << QString() << null;
        QTest::newRow("pt point") << u"pt_BR"_s << u"12.5"_s << refused;
        QTest::newRow("pt point of thousands") << u"pt_BR"_s << u"1.500"_s << refused;
        QTest::newRow("pt grouped with decimals") << u"pt_BR"_s << u"1.234,5"_s << refused;
        QTest::newRow("pt two commas") << u"pt_BR"_s << u"1,2,3"_s << refused;
        QTest::newRow("pt letters") << u"pt_BR"_s << u"doze"_s << refused;
        QTest::newRow("pt infinite") << u"pt_BR"_s << u"inf"_s << refused;
        QTest::newRow("es comma") << u"es_ES"_s << u"12,5"_s << QVariant(12.5);
        QTest::newRow("es point") << u"es_ES"_s << u"12.5"_s << refused;
        QTest::newRow("es point of thousands") << u"es_ES"_s << u"1.500"_s << refused;
        QTest::newRow("en point") << u"en_US"_s << u"12.5"_s << QVariant(12.5);
        QTest::newRow("en comma") << u"en_US"_s << u"12,5"_s << refused;
        QTest::newRow("en comma of thousands") << u"en_US"_s << u"1,500"_s << refused;
    }
    void readsTypedNumbersInTheWorkstationsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QuantityEdit line(localeNamed(locale));
        db::Query &q = line.q;
        DBEdit &edit = line.edit;
        edit.setText(typed);
        const db::Field &f = q.fieldByName(u"quantidade"_s);
        // For the empty text both sides are null and both numbers are 0, so the null comparison is
        // the one that tells it from a typed zero.
        if (stored.isValid()) {
            edit.updateRecord();
            QCOMPARE(f.isNull(), stored.isNull());
            QCOMPARE(f.asFloat(), stored.toDouble());
            return;
        }
        // Taken from the default locale that QuantityEdit has just set, so the expected message
        // names ',' for pt_BR and es_ES and '.' for en_US.
        const QString decimals = QLocale().decimalPoint();
        QVERIFY_THROWS_EXCEPTION(InputError, edit.updateRecord());
        // The macro above proves the type of the exception but does not hand it over, so the same
        // refusal is provoked again to read its message. This works because a refused text stays
        // in the edit.
        try {
            edit.updateRecord();
        } catch (const InputError &e) {
            QCOMPARE(e.message(), u"'%1' não é um número válido: digite os decimais depois de "
                                  "'%2', sem separar os milhares."_s.arg(typed, decimals));
        }
        // 12.5 is the quantity the table script gave row 1.
        QCOMPARE(f.asFloat(), 12.5);
        QCOMPARE(edit.text(), typed);
    }

    // The refusal in the user's language.
    void refusedNumberInTheUsersLanguage()
    {
        // Two separate settings meet here: the locale decides that ',' is the decimal separator,
        // and the dispatcher's active language decides the wording around it.
        QuantityEdit line(QLocale(QLocale::Spanish, QLocale::Spain));
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
        // Language 1 is put back even if the comparison below fails, because the dispatcher is
        // shared with whatever test runs next.
        const auto restore =
            qScopeGuard([] { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1); });
        DBEdit &edit = line.edit;
        edit.setText(u"12.5"_s);
        // Stays empty when nothing is thrown, so a text that was wrongly accepted fails the
        // comparison.
        QString said;
        try {
            edit.updateRecord();
        } catch (const InputError &e) {
            said = e.message();
        }
        QCOMPARE(said, u"'12.5' no es un número válido: escriba los decimales después de ',', "
                       "sin separar los miles."_s);
    }
};

QTEST_MAIN(TestDataBinding)
#include "tst_databinding.moc"
