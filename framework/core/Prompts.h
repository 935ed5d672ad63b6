#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace talix::prompts {

enum class Icon
{
    None,
    Information,
    Warning,
    Error,
    Question
};

enum class Button
{
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8
};
Q_DECLARE_FLAGS(Buttons, Button)

// A message box with Portuguese buttons; returns the button pressed (Cancel when the box is
// closed without a choice and offers Cancel, else its last button). `details`, when given,
// is a longer text the user can unfold under the message (a list too long for the box).
Button message(const QString &text, Icon icon = Icon::None, Buttons buttons = Button::Ok,
               const QString &caption = {}, const QString &details = {});
// A question with Yes and No (and Cancel when asked for).
Button question(const QString &text, bool withCancel = false, const QString &caption = {});
// A single-line input box; returns `defaultText` when cancelled.
QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText = {});

// The save dialog: the file name chosen, `defaultSuffix` added when it has none; empty when
// cancelled.
QString saveFileName(const QString &caption, const QString &suggestedPath, const QString &filter,
                     const QString &defaultSuffix);

// The open dialog: an existing file chosen; empty when cancelled.
QString openFileName(const QString &caption);

// Test hook: while a Script lives no dialog is shown. Each prompt is recorded and takes the
// next scripted answer (message boxes: Ok, or the first of Yes/Ok when none is left;
// input boxes: the default text when none is left; save and open dialogs: the next scripted
// file name, or cancelled when none is left).
class Script
{
public:
    struct Shown
    {
        QString text;
        Icon icon;
        Buttons buttons;
        QString caption;
        QString details;
    };

    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    Script &answer(Button button);
    Script &input(const QString &text);
    Script &fileName(const QString &name);
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    friend Button message(const QString &, Icon, Buttons, const QString &, const QString &);
    friend QString inputBox(const QString &, const QString &, const QString &);
    friend QString saveFileName(const QString &, const QString &, const QString &, const QString &);
    friend QString openFileName(const QString &);
    QList<Button> m_answers;
    QStringList m_inputs;
    QStringList m_fileNames;
    QList<Shown> m_shown;
};

} // namespace talix::prompts

Q_DECLARE_OPERATORS_FOR_FLAGS(talix::prompts::Buttons)
