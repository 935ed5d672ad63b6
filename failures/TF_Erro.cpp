/*
 * Draws the error window and chooses the text it shows for an exception. Translate() sorts the
 * failure: wording by the module and a lost connection need no server, an accounting failure first
 * tries the window of inconsistencies, and the rest is reworded by a query. The chosen text and
 * the raw one then meet in mostra(), which runs the dialog until it is closed. Copying reads both
 * back from the window, so it gives the error shown last.
 */
#include "failures/TF_Erro.h"

#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "failures/FailuresSql.h"
#include "failures/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/ModuleApplication.h"
#include "framework/report/ReportPainter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace talix {

// Becomes null by itself when the window is destroyed, so test it before use.
QPointer<TF_Erro> F_Erro;

namespace {

const QColor kNavy(0, 0, 128);

QPixmap fundo(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(20, 40, 120));
    band.setColorAt(1, QColor(70, 110, 190));
    p.fillRect(QRect(0, 0, 148, size.height()), band);
    // a few light arcs so the panel is not flat
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    // Radii 40, 70, 100 and 130 around a point near the lower left corner. The pen is translucent
    // white, so the arcs show on the blue band and vanish on the white beside it.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(20, size.height() - 10), 40.0 + 30 * i, 40.0 + 30 * i);
    p.setPen(QPen(QColor(210, 214, 224), 1));
    // The rule matches the constructor's geometry: it ends at 479 - 15 = 464, the memo's right
    // edge (159 + 305), and y = 164 lies between the memo's end at 161 and the button's top at
    // 169. Move them together.
    p.drawLine(159, 164, size.width() - 15, 164);
    // no title bar, so the window draws its own edge
    p.setPen(QPen(kNavy, 1));
    // An outline reaches one pixel beyond the rectangle's width and height, so the full size would
    // lose the right and bottom edges.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return pixmap;
}

QPixmap simboloErro(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 8 pixels leave room for the shadow. At 53 by 57 the disc is 45 wide and starts at (4,
    // 6); shifted by (2, 3), the shadow ends at 51 and 54, still inside the pixmap.
    const double d = std::min(size.width(), size.height()) - 8.0;
    const QRectF circle((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(circle.translated(2, 3));
    QRadialGradient red(circle.center() - QPointF(d / 5, d / 5), d * 0.75);
    red.setColorAt(0, QColor(240, 90, 80));
    red.setColorAt(1, QColor(180, 20, 20));
    p.setBrush(red);
    p.setPen(QPen(QColor(130, 10, 10), 1.5));
    p.drawEllipse(circle);
    const double k = d * 0.22;
    p.setPen(QPen(Qt::white, d * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(circle.center() + QPointF(-k, -k), circle.center() + QPointF(k, k));
    p.drawLine(circle.center() + QPointF(-k, k), circle.center() + QPointF(k, -k));
    return pixmap;
}

// A statement of the error window's own on "Data_Base".
void executa(const QString &statement)
{
    db::Query q(&dataBase());
    q.setSqlText(statement);
    q.execSql();
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(u"F_Erro"_s);
    report::installFontSubstitutions();
    QFont f(u"MS Sans Serif"_s);
    f.setPointSize(8);
    setFont(f);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Created first because siblings stack in order of creation: the background fills the window
    // and has to lie beneath the widgets that follow.
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(rect());
    Image1->setPixmap(fundo(size()));

    Image2 = new QLabel(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(simboloErro(Image2->size()));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // a message to read, not a text to edit: selectable from the keyboard, without a caret
    Memo1->setCursorWidth(0);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);

    SpeedButton1 = new SpeedButton(u"SpeedButton1"_s, this);
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(u"Copiarinformaestcnicas1"_s);
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(u"Fechar1"_s);
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // the menu's shortcut works while the message has the focus
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Fechar1);
    Memo1->installEventFilter(this);
    popupOnContextMenu(Memo1, PopupMenu1);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(Fechar1, &QAction::triggered, this,
            [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            [this] { guarded([this] { Copiarinformaestcnicas1Click(); }); });

    Memo1->setFocus();
    // Runs last, as it sets texts on the button and both actions, which have to exist by then.
    retranslateUi();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Font and palette changes arrive here too, even from the constructor before the widgets
    // exist, so the texts are touched for a language change only.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

bool TF_Erro::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the message is the menu's "Fechar" even where the edit keeps the key to itself
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Fechar1->isEnabled()) {
            Fechar1->trigger();
            // Consumed, so the edit does not handle the same key press as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Erro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred at each show within the area the desktop leaves free. On 1920 by 1040 from the
    // origin the centre is (959, 519); less the window's own (239, 103), it goes to (720, 416).
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    Memo1->setFocus();
}

QString TF_Erro::textoConexaoPerdida()
{
    return tr("A conexão com o servidor de banco de dados foi perdida. Quando o servidor estiver "
              "disponível, repita a ação: a conexão é refeita automaticamente.");
}

void TF_Erro::Translate(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const ModuleError *>(&e)) {
        // worded by the module already: nothing for the server to reword
        mostra(own->message(), own->message());
        return;
    }
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    const QString message = dbError ? dbError->message() : QString::fromUtf8(e.what());
    if (dbError && dbError->connectionLost()) {
        // no server to word it, and libpq's own text is English
        mostra(message, textoConexaoPerdida());
        return;
    }
    // Checked after the lost connection, because this path runs statements on the server. An
    // exception from processaInconsistenciaContabil() leaves Translate() as well and goes to its
    // caller.
    if (message.contains(u"CTB_ONLINE"_s, Qt::CaseSensitive)) {
        // a run that left no inconsistency still failed: say why
        if (!processaInconsistenciaContabil())
            mostra(message, mensagemExibida(message));
        return;
    }
    mostra(message, mensagemExibida(message));
}

void TF_Erro::mostra(const QString &raw, QString shown)
{
    // Both texts have to be in place before exec(), which returns only once the window closes: the
    // copy action runs while it is waiting.
    sMensagemTecnica = raw;
    shown.replace(u"\r\n"_s, u"\n"_s);
    Memo1->setPlainText(shown);
    exec();
}

QString TF_Erro::mensagemExibida(const QString &raw) const
{
    try {
        db::Query q(&dataBase());
        q.setSqlText(failuressql::MensagemErro);
        // The parameter is named "1" after the ":1" in the statement. Passing the raw text as a
        // value means the quotes in it need no escaping.
        q.param(u"1"_s).setAsString(raw);
        q.open();
        // No row gives an empty message, unlike a failure, which gives the raw text.
        return q.isEmpty() ? QString() : q.fieldByName(u"mensagem"_s).asString();
    } catch (const std::exception &) {
        // the server cannot word it (connection gone, statement failing): the raw text beats
        // a second error that would hide the first
        return raw;
    }
}

// Stores the run's inconsistencies, shows them if there are any, then discards them. If storing
// fails, the exception leaves at once and nothing is discarded. From there on a failure is held
// back until the discard has been tried, then thrown again. False means no rows were found, and
// the caller shows the message instead.
bool TF_Erro::processaInconsistenciaContabil()
{
    executa(failuressql::GravaInconsistencia);

    std::exception_ptr failure;
    bool shown = false;
    TF_ProcessarContabilizacaoInconsistencia *window = nullptr;
    try {
        window = new TF_ProcessarContabilizacaoInconsistencia;
        ModuleApplication::instance().own(window);
        F_ProcessarContabilizacaoInconsistencia = window;
        // Closed first so that open() reads the rows just written, even if the query was open
        // already.
        window->Q_Inconsistencia->close();
        window->Q_Inconsistencia->open();
        if (!window->Q_Inconsistencia->isEmpty()) {
            shown = true;
            window->exec();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (window) {
        window->deleteLater();
        // deleteLater() keeps the object alive until the event loop gets to it, so the global is
        // cleared here. The test leaves alone a different window stored there meanwhile.
        if (F_ProcessarContabilizacaoInconsistencia == window)
            F_ProcessarContabilizacaoInconsistencia = nullptr;
    }
    try {
        executa(failuressql::ZeraInconsistencia);
    } catch (...) {
        // the first failure says more than this one
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    return shown;
}

// Ends the exec() in mostra(). The button, the menu entry and Enter in the message all come here.
void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

QString TF_Erro::informacoesTecnicas() const
{
    const QString crlf = u"\r\n"_s;
    // the memo's lines, each ending in CR LF, as a memo's text reads
    QStringList lines;
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next())
        lines.append(b.text());
    // Text that ends in a line break has an empty last block, so "a" and "a\n" copy alike. An
    // empty memo also has one empty block, and gives no lines. Just one is dropped: "a\n\n" keeps
    // its blank line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    QString memo;
    for (const QString &line : std::as_const(lines))
        memo += line + crlf;

    // The memo brings its own final CR LF and gets another from the loop, and the empty item adds
    // a third, so two blank lines separate the message from the second heading.
    const QStringList items{tr("****** Mensagem Exibida ******"), memo, QString(),
                            tr("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString &item : items)
        text += item + crlf;
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(informacoesTecnicas());
}

} // namespace talix
