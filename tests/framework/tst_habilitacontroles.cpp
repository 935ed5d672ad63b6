// Switching a window's input controls off and on again, by kind of control.
#include "framework/controls/DataAwareControls.h"
#include "framework/grid/Grids.h"
#include "framework/windows/BaseForms.h"
#include "framework/windows/HabilitaControles.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace talix;

namespace {

// What a row expects after HabilitaControles(&window, false). ReadOnly keeps the control enabled
// but refuses typing, Disabled makes isEnabled() false, and Unchanged leaves it enabled and, for a
// line edit, writable.
enum class Off
{
    ReadOnly,
    Disabled,
    Unchanged
};

// A window with every kind of control, some of them nested in panels.
class EditingWindow : public TF_Single_Form
{
public:
    EditingWindow()
    {
        auto *layout = new QVBoxLayout(clientArea());
        auto *panel1 = add<QFrame>(layout, u"Panel1"_s);
        auto *inner = new QVBoxLayout(panel1);
        add<DBEdit>(inner, u"DBEdit1"_s);
        add<QPushButton>(inner, u"Button1"_s);
        // A panel inside a panel, so Edit1 and SpeedButton1 are reached only by going down past
        // the window's direct children.
        auto *panel2 = add<QFrame>(inner, u"Panel2"_s);
        auto *nested = new QVBoxLayout(panel2);
        add<QLineEdit>(nested, u"Edit1"_s);
        // This button takes its name through the constructor instead of add(), and the findChild()
        // lookup in the test needs that text to be its object name.
        nested->addWidget(new SpeedButton(u"SpeedButton1"_s));
        add<QPlainTextEdit>(layout, u"Memo1"_s);
        add<DBMemo>(layout, u"DBMemo1"_s);
        add<MaskEdit>(layout, u"MaskEdit1"_s);
        add<DateEdit>(layout, u"DateEdit1"_s);
        add<RadioGroup>(layout, u"RadioGroup1"_s)->setItems({u"Sim"_s, u"Não"_s});
        add<DBRadioGroup>(layout, u"DBRadioGroup1"_s)->setItems({u"S"_s, u"N"_s});
        add<QCheckBox>(layout, u"CheckBox1"_s);
        add<DBCheckBox>(layout, u"DBCheckBox1"_s);
        add<DBLookupComboBox>(layout, u"DBLookupComboBox1"_s);
        add<CxGrid>(layout, u"cxGrid1"_s);
        add<DBGrid>(layout, u"DBGrid1"_s);
        add<QLabel>(layout, u"Label1"_s);
    }

private:
    // W needs a default constructor. addWidget() gives the control to the widget that owns the
    // layout, so the window deletes it and findChild() can reach it.
    template <class W> W *add(QVBoxLayout *layout, const QString &name)
    {
        auto *w = new W;
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }
};

} // namespace

class TestHabilitaControles : public QObject
{
    Q_OBJECT

private slots:
    // Each name must match an object name set in EditingWindow, or the row fails at the lookup.
    // Being a line edit does not decide the result alone: the kind of control does, so each kind
    // has its own row.
    void switchesEachKindOfControl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Off>("off");
        QTest::newRow("data-aware edit in a panel") << u"DBEdit1"_s << Off::ReadOnly;
        QTest::newRow("button in a panel") << u"Button1"_s << Off::Disabled;
        QTest::newRow("plain edit two panels down") << u"Edit1"_s << Off::ReadOnly;
        QTest::newRow("speed button") << u"SpeedButton1"_s << Off::Disabled;
        QTest::newRow("memo") << u"Memo1"_s << Off::Disabled;
        QTest::newRow("data-aware memo") << u"DBMemo1"_s << Off::Disabled;
        QTest::newRow("masked edit") << u"MaskEdit1"_s << Off::Disabled;
        QTest::newRow("date editor") << u"DateEdit1"_s << Off::Disabled;
        QTest::newRow("radio group") << u"RadioGroup1"_s << Off::Disabled;
        QTest::newRow("data-aware radio group") << u"DBRadioGroup1"_s << Off::Disabled;
        QTest::newRow("check box") << u"CheckBox1"_s << Off::Disabled;
        QTest::newRow("data-aware check box") << u"DBCheckBox1"_s << Off::Disabled;
        QTest::newRow("lookup combo") << u"DBLookupComboBox1"_s << Off::Disabled;
        QTest::newRow("summary grid") << u"cxGrid1"_s << Off::Disabled;
        QTest::newRow("data grid") << u"DBGrid1"_s << Off::Unchanged;
        QTest::newRow("label") << u"Label1"_s << Off::Unchanged;
        // The panel has to stay enabled, because Qt disables the children of a disabled widget and
        // DBEdit1 would then be disabled instead of read-only.
        QTest::newRow("panel") << u"Panel1"_s << Off::Unchanged;
    }
    void switchesEachKindOfControl()
    {
        QFETCH(QString, name);
        QFETCH(Off, off);
        // A new window for each row, so no state carries over from the previous one.
        EditingWindow window;
        auto *w = window.findChild<QWidget *>(name);
        QVERIFY(w);
        // Null for controls that are not line edits, which skips both read-only checks below.
        auto *edit = qobject_cast<QLineEdit *>(w);

        HabilitaControles(&window, false);
        // For DBEdit1, off is ReadOnly, so isEnabled() must be true and isReadOnly() true. For
        // Button1, off is Disabled, so isEnabled() must be false and there is no edit to check.
        QCOMPARE(w->isEnabled(), off != Off::Disabled);
        if (edit)
            QCOMPARE(edit->isReadOnly(), off == Off::ReadOnly);

        // Switching on must undo both effects, whichever one the row expected.
        HabilitaControles(&window, true);
        QVERIFY(w->isEnabled());
        if (edit)
            QVERIFY(!edit->isReadOnly());
    }
};

QTEST_MAIN(TestHabilitaControles)
#include "tst_habilitacontroles.moc"
