/*
 * Builds the dialogs' shared frame, a fixed toolbar strip over a client area, and the window
 * variants on top of it. Showing a window installs its key preview on the application and then
 * runs the show handler; hiding it takes the preview out again. Key presses pass from KeyPreview
 * through previewKey to FormKeyPress, which the single windows and the filter hand to enterAsTab.
 * Button clicks and the Esc action reach virtual handlers through guarded. Constructors create
 * their buttons before calling retranslateUi, which dereferences them and runs again on a language
 * change.
 */
#include "framework/windows/BaseForms.h"

#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/Grids.h"
#include "framework/grid/TitleOrdering.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// A child widget paints no background of its own by default, so the white palette colour shows
// only because auto-fill is on.
QFrame *whitePanel(const QString &name, int height, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedHeight(height);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    return f;
}

QFont formFont()
{
    // The initialiser of a local static runs once, so the substitutes are registered on the first
    // call only; Qt turns to them where the named family is not installed.
    static const bool substituted = [] {
        QFont::insertSubstitutions(u"MS Sans Serif"_s,
                                   {u"DejaVu Sans"_s, u"Liberation Sans"_s, u"Sans Serif"_s});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(u"MS Sans Serif"_s);
    f.setPointSize(8);
    return f;
}

} // namespace

// ---------------------------------------------------------------- FormBase

class KeyPreview : public QObject
{
public:
    explicit KeyPreview(FormBase *form) : QObject(form), m_form(form) {}

protected:
    // Returning true stops the event before the watched object gets it. The type test comes first
    // because the cast holds only for key events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress &&
               m_form->previewKey(watched, static_cast<QKeyEvent *>(event));
    }

private:
    FormBase *m_form;
};

FormBase::FormBase(Generation generation, QWidget *parent)
    : QDialog(parent), m_generation(generation)
{
    setFont(formFont());
    setWindowTitle(tr("<Inserir um Título>"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = whitePanel(u"Panel_ToolBar"_s, 37, this);
    auto *strip = new QVBoxLayout(Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    Panel_TopToolBar = whitePanel(u"Panel_TopToolBar"_s, 5, Panel_ToolBar);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(u"ToolBar1"_s);
    ToolBar1->setFixedHeight(30);
    ToolBar1->setAutoFillBackground(true);
    ToolBar1->setStyleSheet(u"QToolBar { background: white; border: none; spacing: 0px; }"_s);
    // Kept out of the strip's layout, so the geometry set below stands: y = 37 - 3 = 34 covers the
    // toolbar's last row (5 + 30 = 35) and the two free rows under it. The strip clips the excess
    // width, which saves resizing the line with the window.
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(u"Bevel_Panel"_s);
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    strip->addWidget(Panel_TopToolBar);
    strip->addWidget(ToolBar1);
    strip->addStretch();
    // The line lies over the strip's last pixels rather than taking room from the buttons.
    Bevel_Panel->setGeometry(0, Panel_ToolBar->height() - Bevel_Panel->height(), 4000,
                             Bevel_Panel->height());
    Bevel_Panel->raise();
    layout->addWidget(Panel_ToolBar);

    // Only created here; showEvent installs it, so a window that is never shown watches no keys.
    m_keyPreview = new KeyPreview(this);
    m_client = new QWidget(this);
    m_client->setObjectName(u"clientArea"_s);
    layout->addWidget(m_client, 1);

    // TF_Global_Form5 writes in white; only the strip carries text of the base itself.
    if (generation == Generation::Five) {
        QPalette p = Panel_ToolBar->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        Panel_ToolBar->setPalette(p);
    }
}

FormBase::~FormBase() = default; // the key preview goes with its parent, and out of the filters

void FormBase::setClientSize(int width, int height)
{
    // With the strip fixed at 37, setClientSize(400, 300) makes the window 400 by 337; the layout
    // has no margins or spacing to add.
    resize(width, height + Panel_ToolBar->height());
}

SpeedButton *FormBase::addToolButton(const QString &objectName, const QString &text, int width,
                                     int height)
{
    auto *b = new SpeedButton(objectName, ToolBar1);
    b->setText(text);
    b->setDesignSize(QSize(width, height));
    // Widgets are appended to the toolbar, so the order of the calls is the order on screen.
    ToolBar1->addWidget(b);
    return b;
}

void FormBase::addToolDivider()
{
    ToolBar1->addSeparator();
}

bool FormBase::FormKeyPress(QKeyEvent *)
{
    return false;
}

void FormBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt asks the latest installed filter first, so installing again also puts this window's
    // preview ahead of those installed earlier.
    qApp->removeEventFilter(m_keyPreview); // installed once, however often shown
    qApp->installEventFilter(m_keyPreview);
    // Spontaneous events come from the window system, such as a restore after minimising. The show
    // handler runs only for shows made by the program, and again at each of them.
    if (!event->spontaneous())
        runShowHandler();
}

void FormBase::runShowHandler()
{
    guarded([this] { FormShow(); });
}

void FormBase::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A minimised window gets a spontaneous hide and keeps its filter; hide() or close() removes
    // it.
    if (!event->spontaneous())
        qApp->removeEventFilter(m_keyPreview);
}

void FormBase::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

bool FormBase::previewKey(QObject *watched, QKeyEvent *event)
{
    // A filter on the application also sees events sent to objects that are not widgets, such as
    // the QWindow that receives the key first; the cast below would be wrong for those.
    if (!watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    // the first delivery only (a key the control ignores travels on to its parents and up to
    // the window), and only for this window's own controls, not a dialog it opened
    QWidget *focus = QApplication::focusWidget();
    // When no control of this window has the focus, the window itself stands in as the receiver.
    const QWidget *firstReceiver = focus && focus->window() == this ? focus : this;
    if (w->window() != this || w != firstReceiver)
        return false;
    // Starts false, so the key goes on to the control unless FormKeyPress finishes and returns
    // true.
    bool swallow = false;
    guarded([&] { swallow = FormKeyPress(event); });
    return swallow;
}

bool FormBase::enterAsTab(QKeyEvent *event, bool memoKeepsEnter)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget *focus = QApplication::focusWidget();
    // The focus may sit on a widget inside the grid, so the search climbs through the parents and
    // stops at this window. With no focus the loop does not run.
    for (QWidget *w = focus; w && w != this; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<DBGrid *>(w)) {
            const int columns = grid->model() ? grid->model()->columnCount() : 0;
            // With 3 columns, column 2 moves on to (2 + 1) % 3 = 0. The test above keeps a grid
            // without a model or columns from a modulo by zero.
            if (columns > 0)
                grid->setSelectedColumn((grid->selectedColumn() + 1) % columns);
            return false; // the grid handles the key as usual as well
        }
    }
    // qobject_cast gives null for null, so a missing focus counts as not multi-line.
    const bool multiLine =
        qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus);
    if (multiLine && memoKeepsEnter)
        return false;
    // The key is swallowed whether or not another control took the focus, so Enter does not go on
    // to press a default button of the dialog.
    focusNextPrevChild(true);
    return true;
}

// ---------------------------------------------------------------- TF_Global_Form(5)

TF_Global_Form::TF_Global_Form(QWidget *parent) : FormBase(Generation::Classic, parent)
{
    setObjectName(u"F_Global_Form"_s);
}

void TF_Global_Form::B_SairClick()
{
    close();
}

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : FormBase(Generation::Five, parent)
{
    setObjectName(u"F_Global_Form5"_s);
    // This constructor runs before those of derived windows, so the one-pixel panel stands in
    // front of the buttons they add.
    Panel_Separator_1 = whitePanel(u"Panel_Separator_1"_s, 26, ToolBar1);
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->addWidget(Panel_Separator_1);
}

void TF_Global_Form5::B_SairClick()
{
    close();
}

// ---------------------------------------------------------------- single windows

namespace {

// A template because TF_Single_Form and TF_Single_Form5 declare the same members separately, with
// no common base that holds them. Captions stay empty here; the calling constructor must run
// retranslateUi afterwards.
template <class Form> void buildSingleParts(Form *form, int buttonWidth)
{
    form->setSizeGripEnabled(true);
    // Changing a window flag hides a window that is already visible, so this belongs in
    // construction.
    form->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    form->B_Sair = form->addToolButton(u"B_Sair"_s, QString(), buttonWidth, 26);
    form->PopupMenu3 = new QMenu(form);
    form->PopupMenu3->setObjectName(u"PopupMenu3"_s);
    form->Sair1 = new QAction(form);
    form->Sair1->setObjectName(u"Sair1"_s);
    form->Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    form->Sair1->setShortcutContext(Qt::WindowShortcut);
    form->PopupMenu3->addAction(form->Sair1);
    // A shortcut works only through a widget that holds the action; the pop-up menu alone would
    // not make Esc active in the window. With it, Esc takes the path of the exit button instead of
    // QDialog's own rejection.
    form->addAction(form->Sair1);
    popupOnContextMenu(form, form->PopupMenu3);
    // The lambda calls the virtual method, so an override in a derived window receives the click
    // without connecting again.
    QObject::connect(form->B_Sair, &QToolButton::clicked, form,
                     [form] { guarded([form] { form->B_SairClick(); }); });
    QObject::connect(form->Sair1, &QAction::triggered, form,
                     [form] { guarded([form] { form->Sair1Click(); }); });
}

} // namespace

TF_Single_Form::TF_Single_Form(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(u"F_Single_Form"_s);
    buildSingleParts(this, 80);
    // Named with its class because a constructor does not dispatch to derived overrides, whose
    // buttons do not exist yet; each derived constructor calls its own version.
    TF_Single_Form::retranslateUi();
}

void TF_Single_Form::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Cerra la pantalla"));
    Sair1->setText(tr("&Salir"));
}

void TF_Single_Form::B_SairClick()
{
    close();
}

void TF_Single_Form::Sair1Click()
{
    // click() does nothing on a disabled button, so disabling B_Sair also stops Esc and the menu
    // entry from closing the window.
    B_Sair->click();
}

bool TF_Single_Form::FormKeyPress(QKeyEvent *event)
{
    // False makes Enter leave a multi-line editor as well, unlike in TF_Single_Form5.
    return enterAsTab(event, false);
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(u"F_Single_Form5"_s);
    buildSingleParts(this, 65);
    // the glyph sits beside the caption: above it, 26 pixels leave no room for the text
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Sair->setIconSize(QSize(10, 10));
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent *event)
{
    return enterAsTab(event, true);
}

// ---------------------------------------------------------------- TF_Consult_Form5

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(u"F_Consult_Form5"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The base constructor has already added B_Sair, so the divider separates it from the query
    // buttons.
    addToolDivider();
    B_Localiza = addToolButton(u"B_Localiza"_s, QString(), 70, 26);
    b_detalhe = addToolButton(u"b_detalhe"_s, QString(), 70, 26);
    b_imprime = addToolButton(u"b_imprime"_s, QString(), 70, 26);
    // To show this button, a window has to make its toolbar action visible again; calling show()
    // on the button is not enough.
    b_grafico = addToolButton(u"b_grafico"_s, QString(), 70, 26);
    // the toolbar keeps its own action per widget: hiding the button hides its slot too
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == b_grafico)
            a->setVisible(false);
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { guarded([this] { B_LocalizaClick(); }); });
    TF_Consult_Form5::retranslateUi();
}

void TF_Consult_Form5::retranslateUi()
{
    // The base texts come first because the next line replaces the exit button's tooltip; the
    // other order would bring the base's wording back.
    TF_Single_Form5::retranslateUi();
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
    b_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::B_LocalizaClick()
{
    // Taking the focus away gives the control its focus-out event, on which a line edit reports
    // that editing has finished. focusWidget() is null when no control in the window has had the
    // focus.
    if (QWidget *w = focusWidget())
        w->clearFocus();
    setFocus();
}

void TF_Consult_Form5::CliqueTitulo(QueryGrid *grid, int column)
{
    orderByMarkedTitle(grid, column);
}

// ---------------------------------------------------------------- TFilter

TFilter::TFilter(QWidget *parent) : FormBase(Generation::Classic, parent)
{
    setObjectName(u"Filter"_s);
    B_OK = addToolButton(u"B_OK"_s, QString(), 76, 25);
    B_Cancela = addToolButton(u"B_Cancela"_s, QString(), 76, 25);
    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    TFilter::retranslateUi();
}

void TFilter::retranslateUi()
{
    setWindowTitle(tr("Filter"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

void TFilter::B_OKClick()
{
    // OK and Cancel both only close the window at this level; acting on the choice is left to an
    // override.
    close();
}

void TFilter::B_CancelaClick()
{
    close();
}

bool TFilter::FormKeyPress(QKeyEvent *event)
{
    // Enter in a single-line field moves to the next control and does not confirm the dialog;
    // multi-line editors keep it for new lines.
    return enterAsTab(event, true);
}

} // namespace talix
