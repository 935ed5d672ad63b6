#pragma once

#include "framework/windows/BaseForms.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QMenu;

namespace talix::db {
class Query;
}

namespace talix {

class SpeedButton;

// The modal window that creates, changes, views and deletes the current record of a list
// window's query. It holds no query of its own: its data-aware controls show the list query's
// current row, and it saves that row inside a transaction through the query's cached updates.
// A user without update permission gets the same window with every action but leaving
// disabled and every editable control read-only (the view mode); "Consulta" is a view mode too.
class TF_DetailGrid2 : public FormBase
{
    Q_OBJECT

public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);
    ~TF_DetailGrid2() override;

    // A control the view mode disabled, with the state to give back.
    struct TSavedObject
    {
        QPointer<QObject> SavedObject;
        QString SavedClass;
        bool Enabled = true;
        bool ReadOnly = false;
        int EditTriggers = 0;
        bool ModelReadOnly = false;
        // entry 0 only: the window had its show handler attached
        bool OnShow = false;
    };

    SpeedButton *B_Novo;
    SpeedButton *B_Grava;
    SpeedButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    // Detail lines' menu: a subclass attaches it to a grid and binds its entries.
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    QList<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    QPointer<db::Query> MainTable;
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the save's (false) or delete's (true) transaction, before the commit.
    std::function<void(bool)> OnCommit;

    // What the list window calls, each with its list query.
    void NovoRegistro(db::Query *query);
    void AlteraRegistro(db::Query *query);
    void ExcluiRegistro(db::Query *query);
    void ConsultaRegistro(db::Query *query);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    virtual void Cancela();
    // Runs the leaving validation of the focused data-aware edit; a failure stops the caller.
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Grava1Click();
    virtual void Sair1Click();

    bool showHandlerAttached() const { return m_showAttached; }

    // A control or menu entry that only shows (opens a file, lists figures): it stays usable in
    // the view mode.
    static void keepInViewMode(QObject *control);
    // F3 in `edit` runs the search of `button` (while the button is enabled).
    void setSearchButton(QWidget *edit, QAbstractButton *button);

    // Attaches PopupMenu2 to a grid of detail lines: its pop-up menu, and its keys while the
    // grid has the focus (they win over the window's own keys there).
    void attachDetailMenu(QAbstractItemView *grid);

protected:
    void FormShow() override;
    virtual void FormActivate();
    // Returns false to keep the window open.
    virtual bool FormClose();
    bool FormKeyPress(QKeyEvent *event) override;
    void runShowHandler() override;
    void retranslateUi() override;

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

    db::Query &table() const;
    // Checks the record before its save starts (typed text has reached it); throws to stop.
    virtual void ValidaRegistro() {}
    // Changes the window holds besides the record's own (detail lines kept until the save).
    virtual bool HaAlteracoes() const { return false; }
    // The message for a save or delete that found the row no longer as it was read.
    virtual QString RegistroNaoGravado(bool deleting) const;

private:
    void saveForViewMode(QWidget *container);
    void readPermissions();
    void restoreSavedObjects();
    void giveShowHandlerBack();
    void cancelPendingRow();
    void updateRecordOfControls();
    // Shows the window modally and gives the keyboard back to the list it came from.
    void runModal();

    QHash<QWidget *, QPointer<QAbstractButton>> m_searchButtons;
    bool m_showAttached = true;
    bool m_closing = false;
};

} // namespace talix
