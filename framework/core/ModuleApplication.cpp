/*
 * Keeps the module's single application object, the weak list of windows it owns, and the last
 * stop for exceptions from event handlers. The instance is created on first use and removed by
 * shutdown(), which deletes the windows still alive. Errors go to the installed handler first,
 * then to a message box, and to the log if even that throws.
 */
#include "framework/core/ModuleApplication.h"

#include "dbaccess/DbError.h"
#include "framework/core/Abort.h"
#include "framework/core/Prompts.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace talix {

namespace {
ModuleApplication *g_instance = nullptr;
}

ModuleApplication &ModuleApplication::instance()
{
    if (!g_instance)
        g_instance = new ModuleApplication;
    return *g_instance;
}

bool ModuleApplication::exists()
{
    return g_instance != nullptr;
}

void ModuleApplication::shutdown()
{
    // The pointer is cleared only after the delete, so a window that calls instance() while being
    // destroyed does not create a second object.
    delete g_instance;
    g_instance = nullptr;
}

ModuleApplication::~ModuleApplication()
{
    destroyOwnedWindows();
}

void ModuleApplication::own(QWidget *window)
{
    // Windows deleted elsewhere have left null entries; they are dropped here. A window already
    // listed keeps its place, which matters to visibleWindow().
    m_windows.removeAll(nullptr);
    if (window && !m_windows.contains(window))
        m_windows.append(window);
}

void ModuleApplication::destroyOwnedWindows()
{
    // Works on a copy with the list already empty, since deleting one window may delete others or
    // change the list. Entries that became null meanwhile are harmless to delete.
    const auto windows = m_windows;
    m_windows.clear();
    for (const auto &w : windows)
        delete w.data();
    m_hidden.reset();
}

void ModuleApplication::destroyWindowsOutsideModalRuns()
{
    const auto windows = m_windows;
    for (const auto &w : windows)
        if (w && !(w->isVisible() && w->isModal()))
            delete w.data();
    m_windows.removeAll(nullptr);
}

void ModuleApplication::createHiddenWindow()
{
    if (!m_hidden) {
        m_hidden = std::make_unique<QWidget>();
        m_hidden->setObjectName(u"TalixModuleHiddenWindow"_s);
        m_hidden->setAttribute(Qt::WA_DontShowOnScreen);
    }
}

QWidget *ModuleApplication::visibleWindow() const
{
    // the most recent first
    for (qsizetype i = m_windows.size() - 1; i >= 0; --i) {
        QWidget *window = m_windows.at(i);
        if (window && window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen))
            return window;
    }
    return nullptr;
}

void ModuleApplication::showDefault(const QString &message) noexcept
{
    try {
        prompts::message(message, prompts::Icon::Error);
    } catch (...) {
        qWarning("%s", qPrintable(message));
    }
}

void ModuleApplication::handleCurrentException() noexcept
{
    try {
        // Rethrows the exception being handled to sort it by type, so this must be called from
        // inside a catch block; otherwise the program terminates.
        throw;
    } catch (const Abort &) {
        // the user has been told already
    } catch (const std::exception &e) {
        if (m_handler) {
            try {
                m_handler(e);
                return;
            } catch (const Abort &) {
                return;
            } catch (const std::exception &second) {
                // The handler itself failed: the original error is shown, not the second one.
                const auto *db = dynamic_cast<const db::DbError *>(&e);
                showDefault(db ? db->message() : QString::fromUtf8(e.what()));
                Q_UNUSED(second);
                return;
            } catch (...) {
            }
        }
        const auto *db = dynamic_cast<const db::DbError *>(&e);
        showDefault(db ? db->message() : QString::fromUtf8(e.what()));
    } catch (...) {
        showDefault(
            QCoreApplication::translate("ModuleApplication", "Ocorreu um erro desconhecido."));
    }
}

} // namespace talix
