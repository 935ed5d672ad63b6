/*
 * Shows the module's modal prompts: messages, questions, text input and file choice. Each prompt
 * first looks for an active Script; if there is one, it records what would have been shown and
 * takes a queued reply, so no dialog opens. Otherwise it builds a dialog over the window found by
 * owner() and blocks until it closes. Messages with details use a dialog built here, the others a
 * QMessageBox, and both follow the same rules for the default button and for closing without a
 * choice.
 */
#include "framework/core/Prompts.h"

#include "framework/core/ModuleApplication.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <optional>

namespace talix::prompts {

namespace {

// The script consulted by the prompts, null in normal use. It is not owned: the Script object sets
// and clears it over its own lifetime.
Script *g_script = nullptr;

// The texts of the message boxes, translated under the context "talix::prompts".
class PromptTexts
{
    Q_DECLARE_TR_FUNCTIONS(talix::prompts)
};

QString defaultCaption(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return PromptTexts::tr("Informação");
    case Icon::Warning:
        return PromptTexts::tr("Aviso");
    case Icon::Error:
        return PromptTexts::tr("Erro");
    case Icon::Question:
        return PromptTexts::tr("Confirmação");
    case Icon::None:
        break;
    }
    // Reached for Icon::None, which has no caption of its own.
    return QCoreApplication::applicationName();
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::optional<QStyle::StandardPixmap> styleIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    case Icon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Icon::Error:
        return QStyle::SP_MessageBoxCritical;
    case Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case Icon::None:
        break;
    }
    // No value means no symbol: the label beside the text then stays empty.
    return std::nullopt;
}

// The window a box opens over: the modal one the user works in, else the active one, else the
// module's window on screen. Between a modal window closing and the window manager giving
// the focus back no window is active, and a box without a parent opens in the middle of the
// screen, away from the window it is about.
QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // Asking exists() first keeps a prompt from creating the application object just to look for a
    // parent.
    if (ModuleApplication::exists())
        return ModuleApplication::instance().visibleWindow();
    return nullptr;
}

} // namespace

Script::Script()
{
    g_script = this;
}

Script::~Script()
{
    // Only the script in force clears the pointer. If a second script has replaced this one,
    // destroying this one leaves the second active.
    if (g_script == this)
        g_script = nullptr;
}

Script &Script::answer(Button button)
{
    // Replies queue up and are used in the order given, one for each message; returning the script
    // lets calls be chained.
    m_answers.append(button);
    return *this;
}

Script &Script::input(const QString &text)
{
    m_inputs.append(text);
    return *this;
}

Script &Script::fileName(const QString &name)
{
    // Save and open prompts draw from this same queue, so names must be queued in the order in
    // which the two kinds of prompt will appear.
    m_fileNames.append(name);
    return *this;
}

QStringList Script::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out.append(s.text);
    return out;
}

// A message box with a list the user can unfold under the text: the message stays short
// however long the list is. Our own, so that every text is ours to translate.
Button messageWithDetails(const QString &title, const QString &text, Icon icon, Buttons buttons,
                          const QString &details)
{
    // The dialog lives on the stack and owns its widgets, so everything is gone on return. The
    // lambdas below may hold references to locals because exec() does not return before the dialog
    // closes.
    QDialog box(owner());
    box.setWindowTitle(title);
    box.setObjectName(QStringLiteral("promptDetailsDialog"));
    auto *symbol = new QLabel(&box);
    const std::optional<QStyle::StandardPixmap> glyph = styleIcon(icon);
    if (glyph) {
        const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        symbol->setPixmap(box.style()->standardIcon(*glyph, nullptr, &box).pixmap(extent, extent));
    }
    auto *label = new QLabel(text, &box);
    label->setObjectName(QStringLiteral("textLabel"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(360);
    auto *list = new QPlainTextEdit(details, &box);
    list->setObjectName(QStringLiteral("detailsEdit"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap); // one request a line
    list->setMinimumSize(480, 220);
    // Hidden explicitly, so showing the dialog does not show the list with it; only the details
    // button does.
    list->hide();

    auto *bar = new QDialogButtonBox(&box);
    auto *more = bar->addButton(PromptTexts::tr("&Detalhes"), QDialogButtonBox::ActionRole);
    more->setObjectName(QStringLiteral("detailsButton"));
    more->setCheckable(true);
    // Without this the details button could become the default when focused, and Enter would
    // unfold the list instead of answering.
    more->setAutoDefault(false);
    QObject::connect(more, &QPushButton::toggled, &box, [&box, list](bool on) {
        list->setVisible(on);
        // Fits the dialog to its contents again, so it grows when the list unfolds and shrinks
        // when it folds.
        box.adjustSize();
    });
    QList<std::pair<QPushButton *, Button>> map;
    auto add = [&](Button b, const QString &caption, QDialogButtonBox::ButtonRole role) {
        if (buttons.testFlag(b))
            map.append({bar->addButton(caption, role), b});
    };
    add(Button::Yes, PromptTexts::tr("&Sim"), QDialogButtonBox::YesRole);
    add(Button::No, PromptTexts::tr("&Não"), QDialogButtonBox::NoRole);
    add(Button::Ok, PromptTexts::tr("OK"), QDialogButtonBox::AcceptRole);
    add(Button::Cancel, PromptTexts::tr("Cancelar"), QDialogButtonBox::RejectRole);
    // No known button was asked for: an OK button is added so that the dialog can be answered.
    if (map.isEmpty())
        map.append(
            {bar->addButton(PromptTexts::tr("OK"), QDialogButtonBox::AcceptRole), Button::Ok});
    map.first().first->setDefault(true);
    // The result if the dialog is closed without a button: Cancel when offered, else the last one
    // added. For Yes and No that is No, for a lone OK it is OK.
    Button chosen = buttons.testFlag(Button::Cancel) ? Button::Cancel : map.last().second;
    for (const auto &m : map) {
        const Button b = m.second;
        // The answer travels in chosen, not in the dialog's result code. That is why every answer
        // button, No and Cancel included, can close the dialog with accept().
        QObject::connect(m.first, &QPushButton::clicked, &box, [&box, &chosen, b] {
            chosen = b;
            box.accept();
        });
    }

    auto *top = new QHBoxLayout;
    top->addWidget(symbol, 0, Qt::AlignTop);
    top->addWidget(label, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    layout->addWidget(bar);
    box.exec();
    return chosen;
}

Button message(const QString &text, Icon icon, Buttons buttons, const QString &caption,
               const QString &details)
{
    const QString title = caption.isEmpty() ? defaultCaption(icon) : caption;
    if (g_script) {
        // Recorded before a reply is chosen, with the final title, so the script also sees prompts
        // for which it had no answer queued.
        g_script->m_shown.append({text, icon, buttons, title, details});
        // A queued answer is returned as it is, without checking that the prompt offers that
        // button.
        if (!g_script->m_answers.isEmpty())
            return g_script->m_answers.takeFirst();
        // With no answer queued, the most affirmative button offered wins: Yes, No and Cancel
        // together give Yes, No and Cancel give No.
        for (Button b : {Button::Yes, Button::Ok, Button::No, Button::Cancel})
            if (buttons.testFlag(b))
                return b;
        return Button::Ok;
    }
    if (!details.isEmpty())
        return messageWithDetails(title, text, icon, buttons, details);
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, owner());
    QList<std::pair<QPushButton *, Button>> map;
    auto add = [&](Button b, const QString &label, QMessageBox::ButtonRole role) {
        if (buttons.testFlag(b))
            map.append({box.addButton(label, role), b});
    };
    add(Button::Yes, PromptTexts::tr("&Sim"), QMessageBox::YesRole);
    add(Button::No, PromptTexts::tr("&Não"), QMessageBox::NoRole);
    add(Button::Ok, PromptTexts::tr("OK"), QMessageBox::AcceptRole);
    add(Button::Cancel, PromptTexts::tr("Cancelar"), QMessageBox::RejectRole);
    if (map.isEmpty())
        map.append({box.addButton(PromptTexts::tr("OK"), QMessageBox::AcceptRole), Button::Ok});
    // Enter picks the first button added, so Yes comes before No, and OK before Cancel.
    box.setDefaultButton(map.first().first);
    // Without an escape button QMessageBox may ignore Esc and the window's close button. Cancel
    // takes that part when present, else the last button added: No in a plain Yes/No question.
    if (buttons.testFlag(Button::Cancel)) {
        for (const auto &m : map)
            if (m.second == Button::Cancel)
                box.setEscapeButton(m.first);
    } else {
        box.setEscapeButton(map.last().first);
    }
    box.exec();
    for (const auto &m : map)
        if (box.clickedButton() == m.first)
            return m.second;
    // Reached when no listed button is reported as clicked; it gives the same answer as the escape
    // button.
    return buttons.testFlag(Button::Cancel) ? Button::Cancel : map.last().second;
}

Button question(const QString &text, bool withCancel, const QString &caption)
{
    Buttons b = Button::Yes | Button::No;
    if (withCancel)
        b |= Button::Cancel;
    // Goes through message(), so questions are recorded and answered by a script as well.
    return message(text, Icon::Question, b, caption);
}

QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    if (g_script) {
        g_script->m_shown.append({prompt, Icon::None, Button::Ok | Button::Cancel, caption, {}});
        // An empty queue acts like a user who leaves the suggested text unchanged.
        return g_script->m_inputs.isEmpty() ? defaultText : g_script->m_inputs.takeFirst();
    }
    QInputDialog dialog(owner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(PromptTexts::tr("OK"));
    dialog.setCancelButtonText(PromptTexts::tr("Cancelar"));
    // Cancelling returns the default text, so a caller cannot tell it from accepting that text as
    // it stood.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}

QString saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter,
                     const QString &defaultSuffix)
{
    QString chosen;
    if (g_script) {
        // The suggested path is recorded as the prompt's text, which is how a script can check the
        // name offered.
        g_script->m_shown.append(
            {suggestedPath, Icon::None, Button::Ok | Button::Cancel, caption, QString()});
        if (!g_script->m_fileNames.isEmpty())
            chosen = g_script->m_fileNames.takeFirst();
    } else {
        QFileDialog dialog(owner(), caption, suggestedPath, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // Applies to typed and scripted names alike: with the suffix "csv", "report" becomes
    // "report.csv", while "report.txt" stays. An empty name means nothing was chosen and must stay
    // empty, or a cancelled dialog would return ".csv".
    if (!chosen.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + defaultSuffix;
    return chosen;
}

QString openFileName(const QString &caption)
{
    if (g_script) {
        g_script->m_shown.append({QString(), Icon::None, Button::Ok | Button::Cancel, caption, {}});
        // With no name queued the script acts as a cancelled dialog: the result is empty in both
        // cases.
        return g_script->m_fileNames.isEmpty() ? QString() : g_script->m_fileNames.takeFirst();
    }
    QFileDialog dialog(owner(), caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return {};
}

} // namespace talix::prompts
