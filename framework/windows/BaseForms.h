#pragma once

#include <QDialog>

class QFrame;
class QMenu;
class QAction;
class QToolBar;
class QKeyEvent;
class QVBoxLayout;

namespace talix {

class SpeedButton;
class QueryGrid;

// What the window families share: the white toolbar strip along the top, the area below
// it, the show handler run through the handler guard, and key preview (the window sees a
// key before the focused control).
class FormBase : public QDialog
{
    Q_OBJECT

public:
    enum class Generation
    {
        Classic,
        Five
    };

    FormBase(Generation generation, QWidget *parent);
    ~FormBase() override;

    Generation generation() const { return m_generation; }

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QToolBar *ToolBar1;
    QFrame *Bevel_Panel;

    // The client area under the strip, for the window's own controls.
    QWidget *clientArea() const { return m_client; }
    // Sets the client area's size (the window grows by the strip's height).
    void setClientSize(int width, int height);

    // Adds a toolbar button / divider to ToolBar1.
    SpeedButton *addToolButton(const QString &objectName, const QString &text, int width,
                               int height);
    void addToolDivider();

protected:
    // Show handler of the window; derived windows call the base first.
    virtual void FormShow() {}
    // Runs the show handler when the window is shown; a window that can detach its show
    // handler decides here.
    virtual void runShowHandler();
    // Key preview: return true to swallow the key.
    virtual bool FormKeyPress(QKeyEvent *event);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Called at creation and whenever the language changes.
    virtual void retranslateUi() {}

    // Enter as Tab; a multi-line editor keeps Enter when `memoKeepsEnter`.
    bool enterAsTab(QKeyEvent *event, bool memoKeepsEnter);

private:
    friend class KeyPreview;
    bool previewKey(QObject *watched, QKeyEvent *event);

    Generation m_generation;
    QWidget *m_client;
    // Watches the keys of the whole application while the window is shown; an object of its
    // own, so the window's eventFilter() only sees what it was installed on.
    QObject *m_keyPreview = nullptr;
};

class TF_Global_Form : public FormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *parent = nullptr);
    virtual void B_SairClick();
};

class TF_Global_Form5 : public FormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    QFrame *Panel_Separator_1;
    virtual void B_SairClick();
};

// The exit button, the window's pop-up menu with its Esc entry, and Enter as Tab: the same
// over TF_Global_Form and TF_Global_Form5 but for sizes, texts and the multi-line rule.
class TF_Single_Form : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *parent = nullptr);
    SpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    void B_SairClick() override;
    // Presses B_Sair, whatever a derived window made of it.
    virtual void Sair1Click();

protected:
    bool FormKeyPress(QKeyEvent *event) override;
    void retranslateUi() override;
};

class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    SpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    void B_SairClick() override;
    virtual void Sair1Click();

protected:
    bool FormKeyPress(QKeyEvent *event) override;
    void retranslateUi() override;
};

// A query window: locate, details, print and chart buttons, and ordering by a grid title.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    SpeedButton *B_Localiza;
    SpeedButton *b_detalhe;
    SpeedButton *b_imprime;
    SpeedButton *b_grafico;

    virtual void B_LocalizaClick();
    // Orders the grid's query by the clicked column, rewriting the marked statement.
    void CliqueTitulo(QueryGrid *grid, int column);

protected:
    void retranslateUi() override;
};

// A small dialog with OK and Cancel in the strip.
class TFilter : public FormBase
{
    Q_OBJECT
public:
    explicit TFilter(QWidget *parent = nullptr);
    SpeedButton *B_OK;
    SpeedButton *B_Cancela;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    bool FormKeyPress(QKeyEvent *event) override;
    void retranslateUi() override;
};

} // namespace talix
