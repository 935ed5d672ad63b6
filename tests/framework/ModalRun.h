#pragma once

#include "tests/support/Modals.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace talix::test {

// Runs the steps once a modal window shows. A window the steps leave open is cancelled and
// `forced` tells, so a fault can neither hang the test nor pass for a closed window. A window
// that closes by itself as it shows runs no steps.
struct Modal
{
    bool forced = false;

    void onShow(QDialog *window, std::function<void()> steps)
    {
        QTimer::singleShot(0, window, [this, window, steps] {
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitFor(
                    [window] { return !window->isVisible() || window->isActiveWindow(); }))
                qWarning("the window did not become active");
            // what the window posted to itself as it showed
            QCoreApplication::processEvents();
            if (!window->isVisible())
                return;
            steps();
            if (window->isVisible()) {
                forced = true;
                window->reject();
            }
        });
    }
};

} // namespace talix::test
