/*
 * Shows message boxes, text input and save dialogs, or, while a Script object exists, answers them
 * without opening a window. Constructing a Script makes it the one that message, inputBox and
 * saveFileName consult through g_script. Each of them first records what would have been shown,
 * then takes the oldest queued reply of its own kind. When that queue is empty, each falls back to
 * a fixed rule, so a call under a script never waits for a user.
 */
#include "framework/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace talix::prompts {

namespace {

// Borrowed pointer, set and cleared by Script itself; null means real dialogs.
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

} // namespace

Script::Script()
{
    g_script = this;
}

Script::~Script()
{
    // A newer script may have taken over since construction, and destroying the older one must not
    // switch the newer one off.
    if (g_script == this)
        g_script = nullptr;
}

// Replies are queued and used once each, in the order added; returning the script lets calls be
// chained.
Script &Script::answer(Button button)
{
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
    m_fileNames.append(name);
    return *this;
}

// Everything shown so far, oldest first. Input prompts and the paths suggested to the save dialog
// are recorded as texts too, so they appear here among the messages.
QStringList Script::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out.append(s.text);
    return out;
}

Button message(const QString &text, Icon icon, Buttons buttons, const QString &caption)
{
    const QString title = caption.isEmpty() ? defaultCaption(icon) : caption;
    if (g_script) {
        g_script->m_shown.append({text, icon, buttons, title});
        // A queued answer is returned as it is, without checking that the call offered that
        // button.
        if (!g_script->m_answers.isEmpty())
            return g_script->m_answers.takeFirst();
        // With no answer queued the agreeing button wins: Yes|No gives Yes, Ok|Cancel gives Ok. A
        // call offering none of the four gets Ok, as the real box would show.
        for (Button b : {Button::Yes, Button::Ok, Button::No, Button::Cancel})
            if (buttons.testFlag(b))
                return b;
        return Button::Ok;
    }
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<std::pair<QPushButton *, Button>> map;
    // Adds a button only if it was asked for and remembers which value it stands for. The order of
    // the calls below fixes the order in map, which decides the default and escape buttons.
    auto add = [&](Button b, const QString &label, QMessageBox::ButtonRole role) {
        if (buttons.testFlag(b))
            map.append({box.addButton(label, role), b});
    };
    add(Button::Yes, PromptTexts::tr("&Sim"), QMessageBox::YesRole);
    add(Button::No, PromptTexts::tr("&Não"), QMessageBox::NoRole);
    add(Button::Ok, PromptTexts::tr("OK"), QMessageBox::AcceptRole);
    add(Button::Cancel, PromptTexts::tr("Cancelar"), QMessageBox::RejectRole);
    // Guarantees that map is not empty, which the first() and last() calls below rely on.
    if (map.isEmpty())
        map.append({box.addButton(PromptTexts::tr("OK"), QMessageBox::AcceptRole), Button::Ok});
    box.setDefaultButton(map.first().first);
    if (buttons.testFlag(Button::Cancel)) {
        for (const auto &m : map)
            if (m.second == Button::Cancel)
                box.setEscapeButton(m.first);
    } else {
        // Without Cancel, Esc and the close button count as the last button added: No for Yes|No,
        // Ok for a lone OK.
        box.setEscapeButton(map.last().first);
    }
    box.exec();
    for (const auto &m : map)
        if (box.clickedButton() == m.first)
            return m.second;
    return buttons.testFlag(Button::Cancel) ? Button::Cancel : map.last().second;
}

Button question(const QString &text, bool withCancel, const QString &caption)
{
    Buttons b = Button::Yes | Button::No;
    if (withCancel)
        b |= Button::Cancel;
    return message(text, Icon::Question, b, caption);
}

// Cancelling returns defaultText, so a caller cannot tell it from accepting the text unchanged.
QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    if (g_script) {
        g_script->m_shown.append({prompt, Icon::None, Button::Ok | Button::Cancel, caption});
        return g_script->m_inputs.isEmpty() ? defaultText : g_script->m_inputs.takeFirst();
    }
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(PromptTexts::tr("OK"));
    dialog.setCancelButtonText(PromptTexts::tr("Cancelar"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}

QString saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter,
                     const QString &defaultSuffix)
{
    QString chosen;
    if (g_script) {
        g_script->m_shown.append({suggestedPath, Icon::None, Button::Ok | Button::Cancel, caption});
        // An exhausted queue leaves chosen empty, the same result as cancelling the real dialog.
        if (!g_script->m_fileNames.isEmpty())
            chosen = g_script->m_fileNames.takeFirst();
    } else {
        QFileDialog dialog(QApplication::activeWindow(), caption, suggestedPath, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // Scripted names never pass through the dialog's own suffix handling, so it is repeated here.
    // With "pdf", "vendas" becomes "vendas.pdf", while "vendas.txt" keeps its suffix. An empty
    // name stays empty.
    if (!chosen.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + defaultSuffix;
    return chosen;
}

} // namespace talix::prompts
