/*
 * Photographs the request list, filters it, opens its print preview, saves the report as PDF and
 * turns the first page into a PNG. The steps form a chain of callbacks: each one finds its
 * controls by object name, saves its picture, schedules the wait for the next window and only then
 * triggers the control that opens it. That order lets the chain go on inside the event loop of a
 * modal dialog. A missing control ends the walk through fail.
 */
#include "launcher/RequestListTour.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace talix::launcher {

namespace {

const QString kPdf = u"11-listagem-solicitacoes.pdf"_s;

} // namespace

RequestListTour::RequestListTour(const QString &folder, std::function<bool()> open, QObject *parent)
    : Tour(folder, u"TF_Solicitacao_Compra2_Novo"_s, parent), m_open(std::move(open))
{
}

void RequestListTour::start()
{
    if (!m_open()) {
        fail(u"o módulo não abre a lista de solicitações"_s);
        return;
    }
    waitFor(u"TF_Solicitacao_Compra2_Novo"_s, [this](QWidget *w) { list(w); });
}

void RequestListTour::list(QWidget *window)
{
    save(window, u"08-solicitacoes-lista.png"_s);
    auto *filtro = child<QAbstractButton>(window, u"B_Filtro"_s);
    if (!filtro) {
        fail(u"a lista não tem B_Filtro"_s);
        return;
    }
    pressLater(this, filtro, [this] {
        waitFor(u"TF_FiltroGlobal"_s, [this](QWidget *dialog) { filter(dialog); });
    });
}

void RequestListTour::filter(QWidget *dialog)
{
    auto *campos = child<QListWidget>(dialog, u"ListFieldWhere"_s);
    auto *criterio = child<QPlainTextEdit>(dialog, u"MemoWhere"_s);
    auto *ok = child<QAbstractButton>(dialog, u"B_OK"_s);
    if (!campos || !criterio || !ok) {
        fail(u"o filtro não tem ListFieldWhere/MemoWhere/B_OK"_s);
        return;
    }
    // If no field matches, the dialog keeps its current item; the criterion below is written out
    // in full either way.
    const auto situacao = campos->findItems(u"situacao"_s, Qt::MatchExactly);
    if (!situacao.isEmpty())
        campos->setCurrentItem(situacao.first());
    criterio->setPlainText(u" \"situacao\" = 'Aguardando'"_s);
    save(dialog, u"09-filtro.png"_s);
    pressLater(this, ok, [this] {
        // The list stays visible behind the filter dialog, so this wait can succeed while the
        // dialog is still open. The check for another active modal window is what tells a refused
        // filter from an accepted one.
        waitFor(u"TF_Solicitacao_Compra2_Novo"_s, [this](QWidget *list) {
            if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != list) {
                fail(u"o filtro não foi aceito"_s);
                return;
            }
            save(list, u"10-solicitacoes-filtradas.png"_s);
            print(list);
        });
    });
}

void RequestListTour::print(QWidget *list)
{
    auto *imprime = child<QAbstractButton>(list, u"B_Print"_s);
    if (!imprime || !imprime->isEnabled()) {
        fail(u"a lista não imprime"_s);
        return;
    }
    pressLater(this, imprime, [this] {
        waitFor(u"QPrintPreviewDialog"_s, [this](QWidget *preview) { savePdf(preview); });
    });
}

void RequestListTour::savePdf(QWidget *preview)
{
    auto *salvar = child<QAction>(preview, u"salvarPdfAction"_s);
    if (!salvar) {
        fail(u"a visualização não salva em PDF"_s);
        return;
    }
    const QString pdf = m_folder.filePath(kPdf);
    // With the old file gone, the existence check in renderPage proves that this run wrote the
    // PDF, and the file dialog has no overwrite question to ask.
    QFile::remove(pdf);
    const QPointer<QWidget> shown(preview);
    // The wait is queued before the action is triggered, as pressLater does for buttons: the
    // trigger at 0 ms may block in the dialog's own loop, where this timer still fires at 50 ms.
    QTimer::singleShot(50, this, [this, pdf, shown] {
        waitFor(u"QFileDialog"_s, [this, pdf, shown](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog) {
                fail(u"a janela de salvar não apareceu"_s);
                return;
            }
            dialog->selectFile(pdf);
            // selectFile leaves the name box alone while it has the focus
            if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s))
                name->setText(pdf);
            // accept is protected in QFileDialog but public in QDialog; as it is virtual, the call
            // through the base still runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept(); // the file dialog checks the name first
            // the report is written once the dialog has closed
            QTimer::singleShot(500, this, [this, pdf, shown] {
                renderPage(pdf);
                if (shown)
                    shown->close();
                // After a failure in renderPage this call does nothing, because fail has already
                // started the finish.
                finish();
            });
        });
    });
    QTimer::singleShot(0, salvar, [salvar] { salvar->trigger(); });
}

void RequestListTour::renderPage(const QString &pdf)
{
    if (!QFile::exists(pdf)) {
        fail(u"a listagem não foi gravada em %1"_s.arg(pdf));
        return;
    }
    const QString base = m_folder.filePath(u"11-listagem-solicitacoes"_s);
    // Blocks until pdftoppm ends; a program that cannot start or crashes gives a negative status
    // and is caught by the same test. -f 1 and -l 1 limit the run to the first page, and
    // -singlefile leaves the page number out of the name, so the result is exactly base plus
    // ".png".
    const int status =
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-f"_s, u"1"_s, u"-l"_s,
                                          u"1"_s, u"-singlefile"_s, pdf, base});
    if (status != 0 || !QFile::exists(base + u".png"_s)) {
        fail(u"pdftoppm (poppler-utils) não converteu %1"_s.arg(pdf));
        return;
    }
    std::printf("%s.png\n", qPrintable(base));
    std::fflush(stdout);
}

} // namespace talix::launcher
