/*
 * Takes one row of a list window's query through insert, edit, view or delete, the first three in
 * a modal window. View mode hangs on SaveObjectsNow: an entry point raises it, FormActivate
 * consumes it, notes each control's state in SavedObjects and locks it, and restoreSavedObjects
 * gives the states back. A save moves typed text into the row, validates it, then posts, applies,
 * runs OnCommit and commits; commitUpdates follows only once the commit has succeeded. Closing
 * goes through FormClose, which can save, discard or keep the window open.
 */
#include "framework/windows/TF_DetailGrid2.h"

#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/QueryModel.h"
#include "dbaccess/Transaction.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/Abort.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/windows/PermissionFlags.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

QAction *menuEntry(QWidget *window, QMenu *menu, const QString &name, const QKeySequence &keys,
                   Qt::ShortcutContext context)
{
    auto *a = new QAction(window);
    a->setObjectName(name);
    a->setShortcut(keys);
    a->setShortcutContext(context);
    menu->addAction(a);
    return a;
}

// Looks for a menu among the objects the action was added to and climbs from it to the window.
// Novo1 sits on both the window and PopupMenu1; the window itself is no QMenu, but PopupMenu1's
// parent is the window, so the answer is true. A submenu is found the same way, through its parent
// menu.
bool isMenuEntryOf(const QAction *action, const QWidget *window)
{
    if (action->isSeparator())
        return false;
    const auto objects = action->associatedObjects();
    for (QObject *o : objects) {
        if (!qobject_cast<QMenu *>(o))
            continue;
        for (QObject *p = o; p; p = p->parent())
            if (p == window)
                return true;
    }
    return false;
}

// The keys of a detail lines' menu, taken by its grid before the window's shortcuts see them.
class DetailMenuKeys : public QObject
{
public:
    DetailMenuKeys(QAbstractItemView *grid, QMenu *menu) : QObject(grid), m_menu(menu) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Both event types go through the same lookup, so a key claimed at the override stage
        // finds its action again when it arrives as a key press.
        QAction *action = actionFor(QKeySequence(key->keyCombination()));
        if (!action)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the key comes to the grid as a key press
            return true;
        }
        // A disabled or hidden entry still consumes its key. Without that, Insert on a locked grid
        // would go on to the grid's own key handling.
        if (action->isEnabled() && action->isVisible())
            action->trigger();
        return true;
    }

private:
    QAction *actionFor(const QKeySequence &keys) const
    {
        if (!m_menu)
            return nullptr;
        const auto actions = m_menu->actions();
        // The first entry in menu order wins when two share a shortcut. Entries without a shortcut
        // are passed over.
        for (QAction *a : actions)
            if (!a->shortcut().isEmpty() && a->shortcut() == keys)
                return a;
        return nullptr;
    }
    // The filter belongs to the grid and the menu to whoever made it, so the menu may be destroyed
    // first; the pointer then reads null and keys pass through.
    QPointer<QMenu> m_menu;
};

const char *const kKeepInViewMode = "talixKeepInViewMode";

// An unset property reads as false, so view mode locks every control it handles that was not
// marked by keepInViewMode.
bool keptInViewMode(const QObject *o)
{
    return o->property(kKeepInViewMode).toBool();
}

// Null when the view has no model or one of another kind; callers test for it.
db::QueryModel *queryModelOf(QAbstractItemView *view)
{
    return qobject_cast<db::QueryModel *>(view->model());
}

// The tab a control sits on comes to the front and the cursor goes into the control.
void showControl(QWidget *control)
{
    // A QTabWidget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
    // The climb goes on to the window, which brings nested tabs forward at each level before the
    // focus is set.
    for (QWidget *page = control; page && !page->isWindow(); page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent) : FormBase(Generation::Classic, parent)
{
    setObjectName(u"F_DetailGrid2"_s);
    // no maximize box: a window manager decorates a dialog fully unless told otherwise
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    B_Novo = addToolButton(u"B_Novo"_s, QString(), 70, 26);
    B_Grava = addToolButton(u"B_Grava"_s, QString(), 70, 26);
    B_Sair = addToolButton(u"B_Sair"_s, QString(), 70, 26);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Novo1 =
        menuEntry(this, PopupMenu1, u"Novo1"_s, QKeySequence(Qt::Key_Insert), Qt::WindowShortcut);
    Grava1 = menuEntry(this, PopupMenu1, u"Grava1"_s, QKeySequence(Qt::CTRL | Qt::Key_S),
                       Qt::WindowShortcut);
    Sair1 =
        menuEntry(this, PopupMenu1, u"Sair1"_s, QKeySequence(Qt::Key_Escape), Qt::WindowShortcut);
    // The pop-up menu is normally hidden, so the actions are also added to the window; that is
    // what makes their shortcuts work while the menu is closed.
    addActions({Novo1, Grava1, Sair1});
    popupOnContextMenu(this, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    // Insert is also Novo1's key, and inside a grid both contexts would match, which Qt treats as
    // ambiguous and triggers neither. DetailMenuKeys settles it by claiming the key for the grid.
    Adiciona1 = menuEntry(this, PopupMenu2, u"Adiciona1"_s, QKeySequence(Qt::Key_Insert),
                          Qt::WidgetWithChildrenShortcut);
    Modifica1 = menuEntry(this, PopupMenu2, u"Modifica1"_s, QKeySequence(Qt::ALT | Qt::Key_Return),
                          Qt::WidgetWithChildrenShortcut);
    Exclui1 = menuEntry(this, PopupMenu2, u"Exclui1"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        Qt::WidgetWithChildrenShortcut);

    connect(B_Novo, &QToolButton::clicked, this, [this] { guarded([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { guarded([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { B_SairClick(); }); });
    connect(Novo1, &QAction::triggered, this, [this] { guarded([this] { Novo1Click(); }); });
    connect(Grava1, &QAction::triggered, this, [this] { guarded([this] { Grava1Click(); }); });
    connect(Sair1, &QAction::triggered, this, [this] { guarded([this] { Sair1Click(); }); });

    // Calling an empty std::function throws, so this do-nothing default lets Grava and
    // ExcluiRegistro call OnCommit without a test.
    OnCommit = [](bool) {};
    // Virtual dispatch does not reach a subclass from a constructor; the qualified call says so
    // openly. A subclass sets its own texts itself.
    TF_DetailGrid2::retranslateUi();
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Grava e insere um novo registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Grava e fecha a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava", "menu"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

// The actions are added to the grid to give their widget-scoped shortcuts a place to act, and the
// key filter is the grid's child, so it goes away with the grid.
void TF_DetailGrid2::attachDetailMenu(QAbstractItemView *grid)
{
    grid->addActions({Adiciona1, Modifica1, Exclui1});
    popupOnContextMenu(grid, PopupMenu2);
    grid->installEventFilter(new DetailMenuKeys(grid, PopupMenu2));
}

// MainTable becomes null when the query is destroyed. Operations that need a row come through here
// and get an exception instead of a null pointer; Cancela and cancelPendingRow test for
// themselves, because with no query they have nothing to undo.
db::Query &TF_DetailGrid2::table() const
{
    if (!MainTable)
        throw WindowUnavailableError(tr("A janela não tem registro para trabalhar."));
    return *MainTable;
}

// ---------------------------------------------------------------- calls of the list window

void TF_DetailGrid2::readPermissions()
{
    // Read into a local first: if the server call throws, the three members keep their previous
    // values.
    const PermissionFlags flags = readPermissionFlags();
    NO_Insert = flags.NO_Insert;
    NO_Update = flags.NO_Update;
    NO_Delete = flags.NO_Delete;
}

void TF_DetailGrid2::giveShowHandlerBack()
{
    m_showAttached = true;
}

// Undoes one view mode. Entry 0 stands for the window and carries only the show handler's state;
// later entries are controls and actions. The list is emptied at the end, so calling this again,
// or with no view mode behind it, changes nothing.
void TF_DetailGrid2::restoreSavedObjects()
{
    for (int i = 0; i < SavedObjectsCount && i < SavedObjects.size(); ++i) {
        const TSavedObject &entry = SavedObjects.at(i);
        if (i == 0) {
            if (entry.OnShow)
                giveShowHandlerBack();
            continue;
        }
        // A control destroyed since it was saved reads as null and is skipped.
        QObject *o = entry.SavedObject;
        if (!o)
            continue;
        // SavedClass alone decides the cast below, so it must match the kind of object
        // FormActivate or saveForViewMode stored with it. A new kind of entry needs its branch
        // here too, unless enabling is all there is to restore.
        if (entry.SavedClass == u"TMenuItem"_s) {
            static_cast<QAction *>(o)->setEnabled(entry.Enabled);
        } else if (entry.SavedClass == u"TDBGrid"_s) {
            auto *view = static_cast<QAbstractItemView *>(o);
            view->setEditTriggers(QAbstractItemView::EditTriggers(entry.EditTriggers));
            if (db::QueryModel *model = queryModelOf(view))
                model->setReadOnly(entry.ModelReadOnly);
        } else if (entry.SavedClass == u"TEdit"_s) {
            // The text controls have no common base class with a read-only setter, but each has
            // the Qt property, so it is set by name.
            o->setProperty("readOnly", entry.ReadOnly);
        } else {
            static_cast<QWidget *>(o)->setEnabled(entry.Enabled);
        }
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::keepInViewMode(QObject *control)
{
    control->setProperty(kKeepInViewMode, true);
}

void TF_DetailGrid2::setSearchButton(QWidget *edit, QAbstractButton *button)
{
    m_searchButtons.insert(edit, button);
}

// A row still in Insert or Edit after the window has closed was not saved, and must not stay
// half-entered in the list's query. Other states are left alone.
void TF_DetailGrid2::cancelPendingRow()
{
    if (MainTable && (MainTable->state() == db::DataSetState::Insert ||
                      MainTable->state() == db::DataSetState::Edit))
        MainTable->cancel();
}

void TF_DetailGrid2::NovoRegistro(db::Query *query)
{
    // Permissions come first: a failure here leaves MainTable and the controls untouched.
    readPermissions();
    restoreSavedObjects();
    MainTable = query;
    SaveObjectsNow = false;
    // The blank row exists before the window opens, so the controls have it to show from the
    // start.
    Novo();
    runModal();
    cancelPendingRow();
}

void TF_DetailGrid2::AlteraRegistro(db::Query *query)
{
    MainTable = query;
    readPermissions();
    // the controls as they were before any earlier view mode, so that this one saves those
    restoreSavedObjects();
    if (!m_showAttached)
        giveShowHandlerBack();
    // Without update permission the change command becomes a view: the row is not put into edit
    // and the controls get locked on activation.
    SaveObjectsNow = NO_Update;
    if (!NO_Update)
        Altera();
    // Runs on a normal return and when runModal throws, so locked controls do not carry over to
    // the next call. If Altera throws above, SaveObjectsNow is already false and there is nothing
    // to give back.
    const auto restore = qScopeGuard([this] {
        SaveObjectsNow = false;
        restoreSavedObjects();
    });
    runModal();
    cancelPendingRow();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query *query)
{
    MainTable = query;
    restoreSavedObjects();
    // a view mode left the show handler detached: the window would show the previous
    // record's names and figures
    if (!m_showAttached)
        giveShowHandlerBack();
    // Raised whatever the permissions are. The row is not put into edit here, which is why no
    // pending row is cancelled afterwards.
    SaveObjectsNow = true;
    const auto restore = qScopeGuard([this] {
        SaveObjectsNow = false;
        restoreSavedObjects();
    });
    runModal();
}

void TF_DetailGrid2::runModal()
{
    exec();
    // A message closed just before this window (the number of a new record, say) can leave
    // the window manager with nothing to activate: the keys would then reach no window.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Skipped while another modal window is open, since the keyboard belongs to that one.
    if (owner && owner->isVisible() && !QApplication::activeModalWidget())
        owner->activateWindow();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query *query)
{
    // always in Portuguese
    if (prompts::question(u"Deseja excluir registro?"_s) != prompts::Button::Yes)
        return;
    MainTable = query;
    db::Query &t = table();
    db::Transaction transaction(*t.database());
    // The rollback undoes the server's side and Cancela the query's cached deletion, so the row
    // comes back into the list.
    const auto undo = [&] {
        transaction.rollback();
        Cancela();
    };
    try {
        t.deleteRecord();
        t.applyUpdates();
        OnCommit(true);
        transaction.commit();
    } catch (const db::RowNotAppliedError &) {
        // Undone before the message, so that no transaction stays open while the user reads it.
        // Abort then ends the command in place of the database error, which has been explained
        // already.
        undo();
        prompts::message(RegistroNaoGravado(true), prompts::Icon::Warning);
        throw Abort();
    } catch (...) {
        undo();
        throw;
    }
    // Comes after the commit: until then the cached change is still needed, as a failure must be
    // able to cancel it.
    t.commitUpdates();
}

// ---------------------------------------------------------------- operations

void TF_DetailGrid2::Novo()
{
    table().insert();
}

void TF_DetailGrid2::Altera()
{
    table().edit();
}

// Drops the cached changes, unlike cancelPendingRow, which ends just the row being entered.
// FormClose uses it when the user declines to save.
void TF_DetailGrid2::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    auto *edit = qobject_cast<DBEdit *>(focusWidget());
    if (!edit)
        return;
    // the handler is off while the focus leaves, so that only the text reaches the field,
    // and then runs once here where its failure can stop the save
    DBEdit::ExitHandler handler = edit->onExit();
    edit->setOnExit({});
    // The destructor also runs when updateRecord or the handler throws, so the edit gets its
    // handler back each time. The handler goes back before the focus does, and a control that can
    // no longer take focus is left without it.
    struct Reattach
    {
        DBEdit *edit;
        DBEdit::ExitHandler handler;
        ~Reattach()
        {
            edit->setOnExit(handler);
            if (edit->isEnabled() && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus)
                edit->setFocus(Qt::OtherFocusReason);
        }
    } reattach{edit, handler};
    edit->clearFocus();
    edit->updateRecord(); // also when the window is not the active one
    // Called directly, not through a focus event, so an exception travels up through ExecutaOnExit
    // and Grava stops before opening its transaction.
    if (handler)
        handler(*edit);
}

void TF_DetailGrid2::updateRecordOfControls()
{
    // what is typed reaches the row before it is posted, wherever the focus is; a text that is
    // no value is said with the cursor on it
    const auto update = [](auto *control) {
        // The first control with an unusable text ends the whole pass, so controls after it have
        // not been written to the row yet. Other kinds of exception pass through without moving
        // the focus.
        try {
            control->updateRecord();
        } catch (const InputError &) {
            showControl(control);
            throw;
        }
    };
    for (DBEdit *e : findChildren<DBEdit *>())
        update(e);
    for (DBMemo *m : findChildren<DBMemo *>())
        update(m);
    for (DBDateEdit *d : findChildren<DBDateEdit *>())
        update(d);
}

void TF_DetailGrid2::Grava()
{
    // These three steps run before the transaction starts, so a refused value or a failed
    // validation leaves nothing to roll back. Validation is last of them because it must see the
    // typed text in the row.
    ExecutaOnExit();
    updateRecordOfControls();
    ValidaRegistro();
    db::Query &t = table();
    db::Transaction transaction(*t.database());
    const auto undo = [&] {
        transaction.rollback();
        // back in edit with what the user typed, to correct it and save again
        try {
            // A second failure here is dropped so that the first one, which explains why the save
            // failed, is what reaches the caller.
            Altera();
        } catch (...) {
        }
    };
    try {
        t.post();
        t.applyUpdates();
        // Runs once the row has been applied and before the commit; if it throws, the row's own
        // change is rolled back with it.
        OnCommit(false);
        transaction.commit();
    } catch (const db::RowNotAppliedError &) {
        undo();
        prompts::message(RegistroNaoGravado(false), prompts::Icon::Warning);
        throw Abort();
    } catch (...) {
        undo();
        throw;
    }
    t.commitUpdates();
}

QString TF_DetailGrid2::RegistroNaoGravado(bool deleting) const
{
    return deleting ? tr("O registro não foi excluído: outro usuário o alterou ou excluiu depois "
                         "que ele foi lido. Nada foi gravado.")
                    : tr("O registro não foi gravado: outro usuário o alterou ou excluiu depois "
                         "que ele foi lido. O que você digitou continua na janela.");
}

// ---------------------------------------------------------------- handlers

void TF_DetailGrid2::B_NovoClick()
{
    // A failed save throws, so the new row is begun only after the current one is stored.
    Grava();
    Novo();
    // The window is already open and gets no new show event, so the show handler is run by hand
    // for the blank row.
    if (m_showAttached)
        FormShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    // If this throws, close is not reached and the window stays open with the user's entries.
    Grava();
    close();
}

void TF_DetailGrid2::B_SairClick()
{
    close();
}

void TF_DetailGrid2::Novo1Click()
{
    // The menu entries press the buttons instead of calling the handlers: click does nothing on a
    // disabled button, so shortcuts obey the button's state.
    B_Novo->click();
}

void TF_DetailGrid2::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid2::Sair1Click()
{
    B_Sair->click();
}

void TF_DetailGrid2::runShowHandler()
{
    // The show handler goes first, because FormActivate detaches it on entering view mode. A view
    // thus fills its names and figures once and is locked afterwards.
    if (m_showAttached)
        FormBase::runShowHandler();
    guarded([this] { FormActivate(); });
}

void TF_DetailGrid2::FormShow()
{
    FormBase::FormShow();
    try {
        QWidget *first = FirstTabField;
        if (first && first->isEnabled() && first->isVisible() &&
            first->focusPolicy() != Qt::NoFocus)
            first->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        // the first focus is a nicety; nothing to report
    }
}

// Enters view mode, once for each time SaveObjectsNow is raised. It is called on show and on every
// activation, and returns at once when the flag is down.
void TF_DetailGrid2::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    // Lowered before any control is touched; a second activation would otherwise record the locked
    // states as the ones to give back.
    SaveObjectsNow = false;
    restoreSavedObjects();
    // Entry 0 must be the window, since restoreSavedObjects reads OnShow there and nowhere else.
    SavedObjects.append({this, u"TF_DetailGrid2"_s, true, false, 0, false, m_showAttached});
    m_showAttached = false;
    SavedObjectsCount = 1;
    const auto components = findChildren<QAction *>();
    for (QAction *a : components) {
        // Sair1 stays enabled so that Escape still leaves the window. With the constructor's
        // entries alone, and none marked to keep, five are taken: Novo1, Grava1, Adiciona1,
        // Modifica1 and Exclui1, which brings SavedObjectsCount from 1 to 6.
        if (a == Sair1 || keptInViewMode(a) || !isMenuEntryOf(a, this))
            continue;
        SavedObjects.append({a, u"TMenuItem"_s, a->isEnabled(), false, 0, false, false});
        a->setEnabled(false);
        ++SavedObjectsCount;
    }
    saveForViewMode(this);
}

// Walks the widget tree and locks what can change data, storing each state before altering it. A
// recognised control is not descended into, so the line edit inside a combo box or spin box gets
// no entry of its own, and a RadioGroup is locked as a whole.
void TF_DetailGrid2::saveForViewMode(QWidget *container)
{
    const auto &children = container->children();
    for (QObject *o : children) {
        if (!o->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(o);
        if (w->isWindow() || keptInViewMode(w) || qobject_cast<QTabBar *>(w))
            continue; // a dialog of its own, what only shows, the tabs' own buttons
        const bool enabled = !w->testAttribute(Qt::WA_Disabled);
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            db::QueryModel *model = queryModelOf(view);
            SavedObjects.append({w, u"TDBGrid"_s, enabled, false, int(view->editTriggers()),
                                 model && model->isReadOnly(), false});
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            if (model)
                model->setReadOnly(true);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                   qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            // still readable, selectable and copyable
            SavedObjects.append(
                {w, u"TEdit"_s, enabled, w->property("readOnly").toBool(), 0, false, false});
            w->setProperty("readOnly", true);
        } else if (qobject_cast<QComboBox *>(w) || qobject_cast<RadioGroup *>(w) ||
                   qobject_cast<QAbstractButton *>(w)) {
            // The way out stays usable, and so do the buttons Qt creates inside its own widgets,
            // whose names begin with this prefix.
            if (w == B_Sair || w->objectName().startsWith(u"qt_"_s))
                continue;
            // This class name has no branch of its own in restoreSavedObjects; it falls to the
            // last one, which restores the enabled state.
            SavedObjects.append({w, u"TSpeedButton"_s, enabled, false, 0, false, false});
            w->setEnabled(false);
        } else {
            // A plain container is not saved or disabled, as that would also block what must stay
            // usable inside it. The recursion counts its own entries, so the increment below is
            // skipped.
            saveForViewMode(w);
            continue;
        }
        ++SavedObjectsCount;
    }
}

bool TF_DetailGrid2::FormClose()
{
    db::Query *t = MainTable;
    // text typed into the focused control counts as a change; a text that is no value too,
    // and saving says so, while not saving leaves it behind: the user can always leave
    bool refused = false;
    try {
        updateRecordOfControls();
    } catch (const InputError &) {
        refused = true;
    }
    // No question is asked without update permission or without cached updates. A refused text
    // counts as a change by itself, since it never reached the row and the other tests could miss
    // it.
    if (t && !NO_Update && t->cachedUpdates() &&
        (refused || t->updatesPending() || RegistroAlterado(t) || HaAlteracoes())) {
        // always in Portuguese
        switch (prompts::question(u"Dados alterados. Deseja gravar o registro?"_s, true)) {
        case prompts::Button::Yes:
            // A failure throws out of here, and closeEvent then keeps the window open. A text
            // refused above is refused again inside Grava, this time with the cursor on it.
            Grava();
            return true;
        case prompts::Button::No:
            Cancela();
            return true;
        default:
            return false;
        }
    }
    return true;
}

bool TF_DetailGrid2::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        // The focus may be in an inner part of the registered control, so the search climbs until
        // a parent has a button. A control with no button, or whose button was destroyed, gives
        // null and the climb goes on.
        for (QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
            QAbstractButton *search = m_searchButtons.value(w);
            if (!search)
                continue;
            // F3 is consumed even when the button cannot be pressed.
            if (search->isEnabled() && search->isVisible())
                search->click();
            return true;
        }
    }
    return enterAsTab(event, true);
}

void TF_DetailGrid2::closeEvent(QCloseEvent *event)
{
    // Starts as false so that an exception inside FormClose, handled by guarded, counts as a
    // refusal to close.
    bool mayClose = false;
    guarded([&] { mayClose = FormClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // QDialog's close handling calls reject on a visible dialog. With this flag up, reject goes to
    // the base class; otherwise it would call close again and repeat the question.
    m_closing = true;
    FormBase::closeEvent(event);
    m_closing = false;
}

void TF_DetailGrid2::reject()
{
    // every way out of the window goes through the close handler
    if (m_closing)
        FormBase::reject();
    else
        close();
}

void TF_DetailGrid2::changeEvent(QEvent *event)
{
    FormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { FormActivate(); });
}

} // namespace talix
