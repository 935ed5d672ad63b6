/*
 * Builds a narrow column of captioned figures and switches it between four states: figures, a
 * failure, no figures available, and no request. The constructor creates the labels once and keeps
 * them in lists whose positions match the texts from StockFigureTexts and
 * StockFigures::formatted(). Later calls only change the texts and show or hide the message under
 * the figures. The panel reads no data itself: its caller passes in the figures or the reason why
 * there are none.
 */
#include "approval/StockFiguresPanel.h"

#include "requests/StockFigures.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

constexpr int kFigures = StockFigureTexts::kCount;

} // namespace

StockFiguresPanel::StockFiguresPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"Panel_Estoque"_s);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(270);

    m_title = new QLabel(this);
    m_title->setObjectName(u"lblEstoqueSolicitacao"_s);
    m_title->setWordWrap(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_message = new QLabel(this);
    m_message->setObjectName(u"lblEstoqueMensagem"_s);
    m_message->setWordWrap(true);
    m_message->hide();

    // the request view's three groups, as headings over their figures
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    // `row` counts grid rows, headings included, while `i` counts figures. With nine figures in
    // three groups, the first heading takes row 0, its figures rows 1 to 3, and the second heading
    // row 4.
    int row = 0;
    for (int i = 0; i < kFigures; ++i) {
        if (i % StockFigureTexts::kPerGroup == 0) {
            auto *heading = new QLabel(this);
            heading->setFont(bold);
            heading->setContentsMargins(0, i == 0 ? 0 : 4, 0, 0);
            grid->addWidget(heading, row++, 0, 1, 2);
            m_headings << heading;
        }
        auto *name = new QLabel(this);
        name->setStyleSheet(u"color: navy; font-weight: bold;"_s);
        name->setContentsMargins(8, 0, 0, 0);
        auto *figure = new QLabel(this);
        // Object names count from 1: the figure at index 0 is stFigura1.
        figure->setObjectName(u"stFigura%1"_s.arg(i + 1));
        figure->setFrameShape(QFrame::Box);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setFont(bold);
        figure->setMinimumWidth(80);
        grid->addWidget(name, row, 0);
        grid->addWidget(figure, row++, 1);
        m_names << name;
        m_figures << figure;
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addLayout(grid);
    layout->addWidget(m_message);
    layout->addStretch();
    // The labels have no text until here. Both calls walk the label lists, so they have to come
    // after the loop that fills them.
    retranslateUi();
    clear();
}

// Renews the fixed captions by position. The title, the figures and the message keep their text
// until the next call that sets them.
void StockFiguresPanel::retranslateUi()
{
    const QStringList headings = StockFigureTexts::headings();
    for (int i = 0; i < m_headings.size(); ++i)
        m_headings.at(i)->setText(headings.at(i));
    const QStringList names = StockFigureTexts::names();
    for (int i = 0; i < m_names.size(); ++i)
        m_names.at(i)->setText(names.at(i));
}

void StockFiguresPanel::showFigures(const QString &title, const StockFigures &figures)
{
    m_title->setText(title);
    const QStringList texts = figures.formatted();
    // at() needs an entry for each label, so formatted() has to return at least kFigures texts.
    for (int i = 0; i < kFigures; ++i)
        m_figures.at(i)->setText(texts.at(i));
    // zeros alone would not tell a material without stock control from one with nothing
    m_message->setText(figures.found ? QString()
                                     : tr("O material não tem estoque ativo neste almoxarifado."));
    m_message->setVisible(!figures.found);
}

void StockFiguresPanel::showFailure(const QString &title, const QString &message)
{
    m_title->setText(title);
    // as_const keeps the range loop from detaching the list, which would copy it if it were
    // shared.
    for (QLabel *figure : std::as_const(m_figures))
        figure->clear();
    m_message->setText(tr("Não foi possível ler os números: %1").arg(message));
    m_message->show();
}

// Unlike showFailure(), this also empties the title, because the reason does not belong to one
// request, and it shows the message as given.
void StockFiguresPanel::showUnavailable(const QString &message)
{
    m_title->clear();
    for (QLabel *figure : std::as_const(m_figures))
        figure->clear();
    m_message->setText(message);
    m_message->show();
}

void StockFiguresPanel::clear()
{
    m_title->setText(tr("Nenhuma solicitação"));
    for (QLabel *figure : std::as_const(m_figures))
        figure->clear();
    m_message->clear();
    m_message->hide();
}

QString StockFiguresPanel::title() const
{
    return m_title->text();
}

QStringList StockFiguresPanel::figureTexts() const
{
    QStringList out;
    for (const QLabel *figure : m_figures)
        out << figure->text();
    return out;
}

QString StockFiguresPanel::message() const
{
    // isHidden() looks at the label's own state. isVisible() would also be false while the panel
    // or its window is hidden, and the message would then seem to be missing.
    return m_message->isHidden() ? QString() : m_message->text();
}

} // namespace talix
