#pragma once

#include <QDir>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace talix::launcher {

// The headless walk through the purchase request list: the list as the ERP's menu opens it,
// its filter dialog, and the first page of its listing report, saved as PDF and rendered to a
// PNG file. It drives the windows through their controls' object names and changes nothing.
class RequestListTour : public QObject
{
    Q_OBJECT
public:
    // `open` asks the module for the list; false when it cannot.
    RequestListTour(const QString &folder, std::function<bool()> open, QObject *parent = nullptr);
    void start();
    bool failed() const { return m_failed; }

signals:
    void finished();

private:
    void waitFor(const QString &className, const std::function<void(QWidget *)> &then,
                 int attempts = 200);
    void save(QWidget *window, const QString &name);
    void fail(const QString &why);

    void list(QWidget *window);
    void filter(QWidget *dialog);
    void print(QWidget *list);
    void savePdf(QWidget *preview);
    void renderPage(const QString &pdf);
    void finish();
    void closeRemaining();

    QDir m_folder;
    std::function<bool()> m_open;
    bool m_failed = false;
    bool m_finishing = false;
};

} // namespace talix::launcher
