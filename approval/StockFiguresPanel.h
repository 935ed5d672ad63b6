#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace talix {

struct StockFigures;

// Beside the pending list: the figures of the request the cursor rests on, as the request
// view shows them (stock, consumption, pending requests and orders, last price).
class StockFiguresPanel : public QFrame
{
    Q_OBJECT

public:
    explicit StockFiguresPanel(QWidget *parent = nullptr);

    // `title` names the request the figures are of.
    void showFigures(const QString &title, const StockFigures &figures);
    void showFailure(const QString &title, const QString &message);
    // No request: nothing to show.
    void clear();
    // No figures can be read at all (the server is out of reach): only why.
    void showUnavailable(const QString &message);

    QString title() const;
    // The nine figures' texts, in the request view's order.
    QStringList figureTexts() const;
    QString message() const;

    void retranslateUi();

private:
    QLabel *m_title;
    QLabel *m_message;
    QList<QLabel *> m_headings;
    QList<QLabel *> m_names;
    QList<QLabel *> m_figures;
};

} // namespace talix
