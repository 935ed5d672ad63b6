#pragma once

#include "launcher/Tour.h"

#include <QString>

#include <functional>

namespace talix::launcher {

// The headless walk through the purchase request list: the list as the ERP's menu opens it,
// its filter dialog, and the first page of its listing report, saved as PDF and rendered to a
// PNG file. It changes nothing.
class RequestListTour : public Tour
{
    Q_OBJECT
public:
    // `open` asks the module for the list; false when it cannot.
    RequestListTour(const QString &folder, std::function<bool()> open, QObject *parent = nullptr);
    void start();

private:
    void list(QWidget *window);
    void filter(QWidget *dialog);
    void print(QWidget *list);
    void savePdf(QWidget *preview);
    void renderPage(const QString &pdf);

    std::function<bool()> m_open;
};

} // namespace talix::launcher
