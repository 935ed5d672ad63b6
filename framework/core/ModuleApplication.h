#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

namespace talix {

// The module's own application object inside the host's process: it owns the module's
// windows, gets a hidden top-level widget of its own, and holds the handler that every
// failure of a module window ends in.
class ModuleApplication : public QObject
{
    Q_OBJECT

public:
    static ModuleApplication &instance();
    // Destroys the instance and every window it still owns (library unload).
    static void shutdown();
    static bool exists();

    // Windows the application object owns: destroyed at shutdown unless gone before.
    void own(QWidget *window);
    void destroyOwnedWindows();
    // Every owned window but one in a modal run, which its caller deletes when the run ends:
    // the windows read through the module's connection, which is about to go.
    void destroyWindowsOutsideModalRuns();

    void createHiddenWindow();
    // The last window it was given that is on screen; null when none is.
    QWidget *visibleWindow() const;

    using Handler = std::function<void(const std::exception &)>;
    void setExceptionHandler(Handler handler) { m_handler = std::move(handler); }

    // What the handler guard calls for a failure: Abort is dropped, exceptions go to the
    // handler (or a plain message box while none is installed), anything else gets a
    // generic message. Never throws.
    void handleCurrentException() noexcept;

private:
    ModuleApplication() = default;
    ~ModuleApplication() override;
    void showDefault(const QString &message) noexcept;

    QList<QPointer<QWidget>> m_windows;
    std::unique_ptr<QWidget> m_hidden;
    Handler m_handler;
};

// Runs an event handler: a failure never crosses the event loop, it goes to the
// application object's handler.
template <class F> void guarded(F &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ModuleApplication::instance().handleCurrentException();
    }
}

} // namespace talix
