/*
 * Drives the approval screen and the windows it opens, saving a picture of each. Control runs as a
 * chain of timer callbacks: pending list, password window, redirect search, request details,
 * server error, decision history, absences, then finish. Each step closes the window it opened
 * through that window's own button before the next one starts from the approval screen. The
 * numbers in the file names are not the order of the walk: 04 is taken after 05, 06 and 12.
 */
#include "launcher/ScreenshotTour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelection>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace talix::launcher {

ScreenshotTour::ScreenshotTour(const QString &folder, const QString &password, QObject *parent)
    : Tour(folder, u"TF_Aprovacao_Solicitacao_Novo"_s, parent), m_password(password)
{
}

void ScreenshotTour::start()
{
    waitFor(u"TF_Aprovacao_Solicitacao_Novo"_s, [this](QWidget *w) { pendingList(w); });
}

void ScreenshotTour::pendingList(QWidget *approval)
{
    auto *grid = child<QAbstractItemView>(approval, u"DBGrid1"_s);
    auto *redirect = child<QAbstractButton>(approval, u"b_redirecionar"_s);
    if (!grid || !redirect || !grid->model() || grid->model()->rowCount() == 0) {
        fail(u"a lista de pendentes está vazia: não há o que mostrar nas outras telas"_s);
        return;
    }
    // the figures beside the list, wide enough for every column, and a few rows selected
    // for the line under the grid; the user's own choice of the panel comes back afterwards
    auto *figures = child<QAbstractButton>(approval, u"b_estoque"_s);
    const bool panelWasShown = figures && figures->isChecked();
    if (figures && !panelWasShown)
        figures->click();
    approval->resize(qMax(approval->width(), 1300), approval->height() + 60);
    grid->setFocus();
    // Selects up to three rows from the top: with five rows, rows 0 to 2 are selected and row 2 is
    // current; with one row, both are row 0. NoUpdate moves the current row without touching the
    // selection, which the next call then sets as a whole.
    const int rows = qMin(3, grid->model()->rowCount());
    grid->selectionModel()->setCurrentIndex(grid->model()->index(rows - 1, 1),
                                            QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 0), grid->model()->index(rows - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // past the pause after which the panel reads the current row
    QTimer::singleShot(800, this, [this, approval, redirect, figures, panelWasShown] {
        save(approval, u"01-confirmacao-pendentes.png"_s);
        // Clicked only if the panel was opened for the picture, so the second click undoes the
        // first.
        if (figures && !panelWasShown)
            figures->click();
        pressLater(this, redirect, [this] {
            waitFor(u"TF_Login_Confirmacao"_s, [this](QWidget *login) { loginForRedirect(login); });
        });
    });
}

void ScreenshotTour::confirmPassword(QWidget *login, const QString &shot,
                                     const std::function<void()> &then)
{
    auto *password = child<QLineEdit>(login, u"Senha"_s);
    auto *ok = child<QAbstractButton>(login, u"B_OK"_s);
    if (!password || !ok) {
        fail(u"a janela de senha não tem Senha/B_OK"_s);
        return;
    }
    password->setText(m_password);
    // An empty name means no picture; errorDemo uses this because the password window has already
    // been saved as 02.
    if (!shot.isEmpty())
        save(login, shot);
    pressLater(this, ok, then);
}

void ScreenshotTour::loginForRedirect(QWidget *login)
{
    confirmPassword(login, u"02-login-confirmacao.png"_s, [this] {
        waitFor(u"TF_PesquisaGlobal2"_s, [this](QWidget *search) { redirectSearch(search); });
    });
}

void ScreenshotTour::redirectSearch(QWidget *search)
{
    save(search, u"03-redirecionar-pesquisa.png"_s);
    auto *cancel = child<QAbstractButton>(search, u"B_Cancela"_s);
    if (!cancel) {
        fail(u"a pesquisa não tem B_Cancela"_s);
        return;
    }
    // cancelling the search writes nothing
    QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
    // The pause lets the click be handled and the modal loops behind it return. The approval
    // screen is then looked up again instead of being carried along as a pointer, so a screen that
    // has closed in the meantime leads to finish and not to a dangling pointer.
    QTimer::singleShot(300, this, [this] {
        if (QWidget *approval = visibleWindow(u"TF_Aprovacao_Solicitacao_Novo"_s))
            requestDetails(approval);
        else
            finish();
    });
}

void ScreenshotTour::requestDetails(QWidget *approval)
{
    auto *grid = child<QAbstractItemView>(approval, u"DBGrid1"_s);
    auto *details = child<QAbstractButton>(approval, u"b_detalhe"_s);
    if (!grid || !details) {
        fail(u"a lista de pendentes não tem DBGrid1/b_detalhe"_s);
        return;
    }
    // the demo's flour request of today, 20 sacks, carries a PDF, a photo and a text file;
    // without the demo data, the first request
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    int row = 0;
    // Counted only after the fetch loop, since a model that loads in batches reports just the rows
    // it has so far. The first row with the flour text in column 2 and a quantity text starting
    // with "20" in column 4 wins; without a match, row stays 0.
    const int rows = grid->model()->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QAbstractItemModel *m = grid->model();
        if (m->index(r, 2).data().toString().contains(u"Farinha de trigo tipo 1"_s) &&
            m->index(r, 4).data().toString().startsWith(u"20"_s)) {
            row = r;
            break;
        }
    }
    // The current index and the selection are set to the same row, so both name the request that
    // is about to be opened.
    grid->setCurrentIndex(grid->model()->index(row, 1));
    grid->selectionModel()->select(grid->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    pressLater(this, details, [this] {
        waitFor(u"TF_Detalhe_Solicitacao_Compra2_Novo"_s,
                [this](QWidget *detail) { detailTabs(detail); });
    });
}

void ScreenshotTour::detailTabs(QWidget *detail)
{
    auto *tabs = child<QTabWidget>(detail, u"PageControl1"_s);
    auto *close = child<QAbstractButton>(detail, u"B_Sair"_s);
    if (!tabs || !close) {
        fail(u"a janela de detalhe não tem PageControl1/B_Sair"_s);
        return;
    }
    save(detail, u"05-detalhe-geral.png"_s);
    tabs->setCurrentIndex(1);
    // The pause gives the new tab time to load and paint before it is grabbed; the same holds for
    // the next tab below.
    QTimer::singleShot(300, this, [this, detail, close, tabs] {
        save(detail, u"06-detalhe-anexos.png"_s);
        // the request's decision trail, read when its tab is shown
        tabs->setCurrentIndex(2);
        QTimer::singleShot(300, this, [this, detail, close] {
            save(detail, u"12-detalhe-historico.png"_s);
            // The click is queued with the button as context, so it is dropped if the button is
            // destroyed first. The next step is on its own timer and does not depend on the click
            // handler returning.
            QTimer::singleShot(0, close, [close] { close->click(); });
            QTimer::singleShot(300, this, [this] {
                if (QWidget *approval = visibleWindow(u"TF_Aprovacao_Solicitacao_Novo"_s))
                    errorDemo(approval);
                else
                    finish();
            });
        });
    });
}

void ScreenshotTour::errorDemo(QWidget *approval)
{
    // The demo data holds a request for a blocked material: approving it makes the server
    // refuse, and the error window shows the server's readable message. Nothing is written.
    auto *grid = child<QAbstractItemView>(approval, u"DBGrid1"_s);
    auto *approve = child<QAbstractButton>(approval, u"B_Aprova"_s);
    // This demonstration is optional: without the controls, or without a blocked request further
    // down, the walk goes on to the decision history and does not fail.
    if (!grid || !approve) {
        decisionHistory(approval);
        return;
    }
    // Loads the remaining batches first, so a blocked request far down the list is found too.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    // -1 stands for none found. Every column is searched, ignoring case, for a stem that fits both
    // "Bloqueado" and "bloqueada"; the outer loop stops after the first row that has it.
    int blocked = -1;
    for (int row = 0; row < grid->model()->rowCount() && blocked < 0; ++row)
        for (int col = 0; col < grid->model()->columnCount(); ++col)
            if (grid->model()->index(row, col).data().toString().contains(u"BLOQUEAD"_s,
                                                                          Qt::CaseInsensitive))
                blocked = row;
    if (blocked < 0) {
        decisionHistory(approval);
        return;
    }
    grid->selectionModel()->select(grid->model()->index(blocked, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    pressLater(this, approve, [this] {
        waitFor(u"TF_Login_Confirmacao"_s, [this](QWidget *login) {
            confirmPassword(login, QString(), [this] {
                // The picture depends on the server refusing the approval: if no TF_Erro window
                // appears, waitFor runs out of attempts and the walk ends as failed.
                waitFor(u"TF_Erro"_s, [this](QWidget *error) {
                    save(error, u"04-erro-servidor.png"_s);
                    if (auto *close = child<QAbstractButton>(error, u"SpeedButton1"_s))
                        QTimer::singleShot(0, close, [close] { close->click(); });
                    // As after the search, the approval screen is looked up again once the error
                    // window has had time to close.
                    QTimer::singleShot(300, this, [this] {
                        if (QWidget *screen = visibleWindow(u"TF_Aprovacao_Solicitacao_Novo"_s))
                            decisionHistory(screen);
                        else
                            finish();
                    });
                });
            });
        });
    });
}

void ScreenshotTour::decisionHistory(QWidget *approval)
{
    // the decisions of today, as "Confirmadas" opens them; closed again without a change
    auto *confirmadas = child<QAbstractButton>(approval, u"b_solicitacao"_s);
    if (!confirmadas) {
        fail(u"a tela de pendentes não tem b_solicitacao"_s);
        return;
    }
    pressLater(this, confirmadas, [this, approval] {
        waitFor(u"TF_Aprovacao_Solicitacao_Novo_Detalhe"_s, [this, approval](QWidget *history) {
            save(history, u"07-historico-decisoes.png"_s);
            auto *close = child<QAbstractButton>(history, u"B_Sair"_s);
            if (close)
                QTimer::singleShot(0, close, [close] { close->click(); });
            // This step keeps using the approval pointer from before, so the approval screen has
            // to outlive the history window.
            QTimer::singleShot(300, this, [this, approval] { absences(approval); });
        });
    });
}

void ScreenshotTour::absences(QWidget *approval)
{
    // the user's absences and substitutes, closed again without a change
    auto *ausencias = child<QAbstractButton>(approval, u"b_ausencias"_s);
    if (!ausencias) {
        fail(u"a tela de pendentes não tem b_ausencias"_s);
        return;
    }
    pressLater(this, ausencias, [this] {
        waitFor(u"TF_Ausencias"_s, [this](QWidget *dialog) {
            save(dialog, u"13-ausencias.png"_s);
            auto *close = child<QAbstractButton>(dialog, u"B_Fechar"_s);
            if (close)
                QTimer::singleShot(0, close, [close] { close->click(); });
            // finish comes last and also closes this dialog if it is still the active modal
            // window, for example when B_Fechar was not found.
            QTimer::singleShot(300, this, &ScreenshotTour::finish);
        });
    });
}

} // namespace talix::launcher
