/*
 * Supplies the timer-based steps that the walks are built from: find a window, press a button,
 * wait, save a picture, end. Nothing here blocks, so the steps also run inside the loops of modal
 * dialogs. Both fail and finish lead to closeRemaining, which emits finished when it is done.
 */
#include "launcher/Tour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace talix::launcher {

// The "::" is part of the suffix test: "a::TF_Erro" matches "TF_Erro", while "MyTF_Erro" does not.
QWidget *visibleWindow(const QString &className)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (w->isVisible() && (name == className || name.endsWith(u"::"_s + className)))
            return w;
    }
    return nullptr;
}

void pressLater(QObject *owner, QAbstractButton *button, const std::function<void()> &then)
{
    // Queued before the click, because a click that opens a modal dialog may not return until that
    // dialog closes.
    QTimer::singleShot(50, owner, then);
    QTimer::singleShot(0, button, [button] { button->click(); });
}

Tour::Tour(const QString &folder, const QString &screenClass, QObject *parent)
    : QObject(parent), m_folder(folder), m_screenClass(screenClass)
{
    m_folder.mkpath(u"."_s);
}

void Tour::waitFor(const QString &className, const std::function<void(QWidget *)> &then,
                   int attempts)
{
    // With the default 200 attempts, 50 ms apart, a window has about 10 seconds to appear before
    // the walk fails.
    if (QWidget *w = visibleWindow(className)) {
        QTimer::singleShot(300, this, [then, w] { then(w); });
        return;
    }
    if (attempts <= 0) {
        fail(u"a janela %1 não apareceu"_s.arg(className));
        return;
    }
    QTimer::singleShot(
        50, this, [this, className, then, attempts] { waitFor(className, then, attempts - 1); });
}

void Tour::save(QWidget *window, const QString &name)
{
    const QString path = m_folder.filePath(name);
    if (!window->grab().save(path)) {
        fail(u"não foi possível gravar %1"_s.arg(path));
        return;
    }
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
}

void Tour::fail(const QString &why)
{
    std::fprintf(stderr, "talix-launcher: %s\n", qPrintable(why));
    m_failed = true;
    finish();
}

void Tour::finish()
{
    // Several steps can end the walk, such as a fail followed by a finish; only the first starts
    // the closing, so finished is emitted once.
    if (m_finishing)
        return;
    m_finishing = true;
    closeRemaining();
}

void Tour::closeRemaining()
{
    // close whatever is still open, innermost first, then report
    QTimer::singleShot(0, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            modal->close();
            closeRemaining();
            return;
        }
        if (QWidget *screen = visibleWindow(m_screenClass))
            screen->close();
        emit finished();
    });
}

} // namespace talix::launcher
