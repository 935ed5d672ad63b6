/*
 * Lists the purchase requests that wait for the user and approves, rejects or redirects the
 * selected ones. Handlers that need the server run through online(): a lost connection closes the
 * list in goOffline(), and a timer drives tryReconnect() until AtivaQuery() can read it again and
 * backOnline() ends the state. A decision asks for a login, is written by writeSelected() and ends
 * with the list read again near the old position. The stock panel follows the current row after a
 * short pause. m_offline, m_rowBeforeLoss and m_companyRead are the state these paths share.
 */
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"

#include "approval/ApprovalSql.h"
#include "approval/ApproverSearch.h"
#include "approval/DecisionBatch.h"
#include "approval/PendingListTexts.h"
#include "approval/RequestView.h"
#include "approval/StockFiguresPanel.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Ausencias.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "data/SettingsFile.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/ServerProbe.h"
#include "dbaccess/Session.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/grid/SortArrowHeader.h"
#include "framework/grid/TitleOrdering.h"
#include "requests/StockFigures.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

// A QPointer turns null by itself when the window is destroyed, so a test of it tells whether the
// window still exists.
QPointer<TF_Aprovacao_Solicitacao_Novo> F_Aprovacao_Solicitacao_Novo;

namespace {

SpeedButton *actionButton(const QString &name, const QColor &color, bool bold, QWidget *parent)
{
    auto *b = new SpeedButton(name, parent);
    b->setFixedSize(112, 40);
    b->setTextColor(color, bold);
    return b;
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Grid columns the window treats apart: the one that takes the free width, and the reason.
constexpr int kColumnMaterial = 2;
// Both column numbers are positions in the list that retranslateUi() gives to setColumns(): the
// material is third there, so 2, and the reason seventh, so 6. Moving a column there means
// changing them here.
constexpr int kColumnMotivo = 6;
// Serves as the least width in fitMaterialColumn() and as the width counted for the column in
// sizeShowingEveryColumn(). The material entry in retranslateUi() repeats the number.
constexpr int kMaterialWidth = 247;

// The reason column shows the window's words for the row, not the server's code.
class MotivoDelegate : public QStyledItemDelegate
{
public:
    // The query is borrowed: the delegate neither owns nor closes it.
    MotivoDelegate(db::Query *list, QObject *parent) : QStyledItemDelegate(parent), m_list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model, so it goes first and the lines below
        // replace its text.
        QStyledItemDelegate::initStyleOption(option, index);
        option->text =
            PendingListTexts::reasonShort(PendingListTexts::reasonOf(*m_list, index.row()));
        // The base class sets this flag only when the model has something to display. Without it,
        // a row whose reason column is null would be drawn empty although a text was set.
        option->features |= QStyleOptionViewItem::HasDisplay;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

private:
    db::Query *m_list;
};

} // namespace

TF_Aprovacao_Solicitacao_Novo::TF_Aprovacao_Solicitacao_Novo(QWidget *parent)
    : TF_Single_Form(parent)
{
    setObjectName(u"F_Aprovacao_Solicitacao_Novo"_s);

    addToolDivider();
    b_detalhe = addToolButton(u"b_detalhe"_s, QString(), 80, 26);
    b_estoque = addToolButton(u"b_estoque"_s, QString(), 80, 26);
    b_estoque->setCheckable(true);
    b_ausencias = addToolButton(u"b_ausencias"_s, QString(), 90, 26);

    Detalhes1 = new QAction(this);
    Detalhes1->setObjectName(u"Detalhes1"_s);
    Detalhes1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Detalhes1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addSeparator();
    PopupMenu3->addAction(Detalhes1);
    // The action is added to the window as well as to the menu, because a shortcut held only by a
    // closed context menu would not fire.
    addAction(Detalhes1);
    Ausencias1 = new QAction(this);
    Ausencias1->setObjectName(u"Ausencias1"_s);
    PopupMenu3->addAction(Ausencias1);

    Q_Empresa = new db::Query(&dataBase(), this);
    Q_Empresa->setObjectName(u"Q_Empresa"_s);
    Q_Empresa->setSql(approvalsql::Q_Empresa);
    Q_Aguardando = new db::Query(&dataBase(), this);
    Q_Aguardando->setObjectName(u"Q_Aguardando"_s);
    Q_Aguardando->setSql(approvalsql::Q_Aguardando);
    // Hooked to the query and not to one caller, so a read through AtivaQuery() and one through
    // reopenList() both pass through it.
    Q_Aguardando->afterOpen.add([this](db::Query &q) { Q_AguardandoAfterOpen(q); });

    auto *strip = new QWidget(clientArea());
    strip->setObjectName(u"Panel_Empresa"_s);
    strip->setFixedHeight(41);
    Label8 = new QLabel(strip);
    Label8->setObjectName(u"Label8"_s);
    combo_empresas = new DBLookupComboBox(strip);
    combo_empresas->setObjectName(u"combo_empresas"_s);
    combo_empresas->setFixedWidth(350);
    combo_empresas->setListSource(Q_Empresa, u"CODIGO_EMPRESA"_s, u"RAZAO_SOCIAL"_s);
    Label8->setBuddy(combo_empresas);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(8, 0, 8, 0);
    stripLayout->addWidget(Label8);
    stripLayout->addWidget(combo_empresas);
    stripLayout->addStretch();

    DBGrid1 = new DBGrid(clientArea());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setQuery(Q_Aguardando);
    DBGrid1->setMultiSelect(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setVisible(true);
    showSortArrowAbove(DBGrid1->horizontalHeader());
    DBGrid1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    DBGrid1->setItemDelegateForColumn(kColumnMotivo, new MotivoDelegate(Q_Aguardando, this));
    // An item view gets its tooltip events at the viewport, and the viewport's width is what the
    // material column is fitted to, so the filter sits there and not on the grid.
    DBGrid1->viewport()->installEventFilter(this);
    // The nesting matters: online() deals with a lost connection and passes other errors on, and
    // guarded() around it is the outer layer that receives them. The handlers connected below are
    // wrapped the same way where they need the server.
    onDoubleClick(DBGrid1, [this] { guarded([this] { online([this] { DBGrid1DblClick(); }); }); });

    auto *buttons = new QWidget(clientArea());
    buttons->setObjectName(u"Panel_Botoes"_s);
    B_Aprova = actionButton(u"B_Aprova"_s, QColor(0, 128, 0), true, buttons);
    B_NaoAprova = actionButton(u"B_NaoAprova"_s, QColor(185, 0, 0), true, buttons);
    b_solicitacao = actionButton(u"b_solicitacao"_s, QColor(Qt::black), true, buttons);
    b_redirecionar = actionButton(u"b_redirecionar"_s, QColor(Qt::black), false, buttons);
    auto *buttonLayout = new QVBoxLayout(buttons);
    buttonLayout->setContentsMargins(6, 0, 6, 6);
    buttonLayout->addWidget(B_Aprova);
    buttonLayout->addWidget(B_NaoAprova);
    buttonLayout->addSpacing(24);
    buttonLayout->addWidget(b_solicitacao);
    buttonLayout->addWidget(b_redirecionar);
    buttonLayout->addStretch();

    auto *status = new QWidget(clientArea());
    status->setObjectName(u"Panel_Status"_s);
    lblSelecao = new QLabel(status);
    lblSelecao->setObjectName(u"lblSelecao"_s);
    lblResultado = new QLabel(status);
    lblResultado->setObjectName(u"lblResultado"_s);
    lblResultado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblResultado->font();
    bold.setBold(true);
    lblResultado->setFont(bold);
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(6, 3, 6, 3);
    statusLayout->addWidget(lblSelecao, 1);
    statusLayout->addWidget(lblResultado, 1);

    Panel_Estoque = new StockFiguresPanel(clientArea());
    Panel_Estoque->hide();
    // start() on a running timer begins the wait again, so a quick run through ten rows ends in
    // one timeout, counted from the last move.
    m_figuresTimer = new QTimer(this);
    m_figuresTimer->setSingleShot(true);
    m_figuresTimer->setInterval(kFiguresPauseMs);
    // Single shot, because tryReconnect() chooses the next wait each time: kProbePollMs while a
    // probe is under way, kReconnectMs after a failed try.
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    m_reconnectTimer->setInterval(kReconnectMs);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(DBGrid1, 1);
    body->addWidget(Panel_Estoque);
    body->addWidget(buttons);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    connect(combo_empresas, &DBLookupComboBox::closeUp, this,
            [this] { guarded([this] { online([this] { combo_empresasCloseUp(); }); }); });
    // Arrows, letters or the wheel on the closed box change the company without a close-up.
    // Looked at after the close-up a list choice also brings, which has read it already.
    connect(combo_empresas, &QComboBox::activated, this, [this] {
        QTimer::singleShot(
            0, this, [this] { guarded([this] { online([this] { companyMaybeChanged(); }); }); });
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectionLine(); });
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, this, [this] {
        updateSelectionLine();
        fitMaterialColumn();
    });
    // the figures of a row the cursor only passes over are never read
    const auto figuresLater = [this] {
        if (Panel_Estoque->isVisible())
            m_figuresTimer->start();
    };
    connect(Q_Aguardando, &db::Query::currentRowChanged, this, figuresLater);
    // A list read again can hold another request at the same row number, so a reset starts the
    // pause just as a move does.
    connect(Q_Aguardando, &db::Query::resetDone, this, figuresLater);
    connect(m_figuresTimer, &QTimer::timeout, this,
            [this] { guarded([this] { readFiguresOfCurrentRow(); }); });
    // rows fetched as the grid scrolls: a loss there closes the list as anywhere else
    connect(DBGrid1->queryModel(), &db::QueryModel::failed, this,
            [this](const QString &, const QString &, bool lost) {
                // Put off to the event loop, because goOffline() closes the very query whose fetch
                // is reporting the failure.
                if (lost)
                    QTimer::singleShot(0, this, [this] { guarded([this] { goOffline(); }); });
            });
    // Not wrapped in online(): tryReconnect() catches a lost connection itself, so a failed try in
    // the background brings up no message.
    connect(m_reconnectTimer, &QTimer::timeout, this,
            [this] { guarded([this] { tryReconnect(); }); });
    // Works without the server, so online() is left out. The read that follows the opening of the
    // panel handles a lost connection itself.
    connect(b_estoque, &QToolButton::clicked, this,
            [this] { guarded([this] { b_estoqueClick(); }); });
    connect(B_Aprova, &QToolButton::clicked, this,
            [this] { guarded([this] { online([this] { B_AprovaClick(); }); }); });
    connect(B_NaoAprova, &QToolButton::clicked, this,
            [this] { guarded([this] { online([this] { B_NaoAprovaClick(); }); }); });
    connect(b_redirecionar, &QToolButton::clicked, this,
            [this] { guarded([this] { online([this] { b_redirecionarClick(); }); }); });
    connect(b_detalhe, &QToolButton::clicked, this,
            [this] { guarded([this] { online([this] { b_detalheClick(); }); }); });
    connect(b_solicitacao, &QToolButton::clicked, this,
            [this] { guarded([this] { online([this] { b_solicitacaoClick(); }); }); });
    connect(b_ausencias, &QToolButton::clicked, this,
            [this] { guarded([this] { online([this] { b_ausenciasClick(); }); }); });
    connect(Ausencias1, &QAction::triggered, this,
            [this] { guarded([this] { online([this] { b_ausenciasClick(); }); }); });
    connect(Detalhes1, &QAction::triggered, this,
            [this] { guarded([this] { online([this] { Detalhes1Click(); }); }); });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { online([&] { DBGrid1TitleClick(column); }); }); });

    combo_empresas->setFocus();
    setClientSize(800, 325);
    // Needs the widgets, the actions and the column model made above. The class name is spelled
    // out because a virtual call in a constructor would not reach a derived class anyway.
    TF_Aprovacao_Solicitacao_Novo::retranslateUi();
}

TF_Aprovacao_Solicitacao_Novo::~TF_Aprovacao_Solicitacao_Novo()
{
    // The queries are closed while the grid and the combo box that show them still exist: child
    // objects are destroyed only after this body has run.
    Q_Aguardando->close();
    Q_Empresa->close();
}

void TF_Aprovacao_Solicitacao_Novo::retranslateUi()
{
    TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Confirmação de Solicitações de Compra"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Detalhes da solicitação"));
    Label8->setText(tr("&Empresa"));
    B_Aprova->setText(tr("&Aprovar"));
    B_Aprova->setToolTip(tr("Aprova solicitação"));
    B_NaoAprova->setText(tr("&Não Aprovar"));
    B_NaoAprova->setToolTip(tr("Não aprova solicitação"));
    b_solicitacao->setText(tr("&Confirmadas"));
    b_solicitacao->setToolTip(tr("Solcitações Confirmadas"));
    b_redirecionar->setText(tr("&Redirecionar"));
    b_redirecionar->setToolTip(tr("Redireciona solicitação"));
    Detalhes1->setText(tr("&Detalhes"));
    b_ausencias->setText(tr("A&usências…"));
    b_ausencias->setToolTip(tr("Suas ausências e quem decide por você enquanto isso"));
    Ausencias1->setText(tr("A&usências…"));
    b_estoque->setText(tr("Es&toque"));
    b_estoque->setToolTip(tr("Mostra ou esconde o estoque, o consumo e as compras da "
                             "solicitação atual"));
    Panel_Estoque->retranslateUi();
    DBGrid1->setColumns({
        {u"CODIGO_EMPRESA"_s, tr("Empresa"), 49},
        {u"SOLICITACAO"_s, tr("Solicitação"), 96},
        {u"MATERIAL"_s, tr("Material"), 247},
        {u"CODIGO_UNIDADE_MEDIDA"_s, tr("Und."), 56},
        {u"QUANTIDADE"_s, tr("Qtde."), 60},
        {u"SOLICITANTE"_s, tr("Solicitante"), 137},
        {u"MOTIVO"_s, tr("Motivo"), 200},
    });
    DBGrid1->setEmptyText(tr("Nenhuma solicitação aguardando aprovação"));
    // The column list above brings its nominal widths, so the material column has to be stretched
    // again after it.
    fitMaterialColumn();
    updateSelectionLine();
    // Comes last, so that while the window is offline the texts about the lost connection replace
    // those set above, now in the new language.
    if (m_offline)
        showOfflineTexts();
}

// Watches the grid's viewport for two things: a resize refits the material column, and a tooltip
// request over the material or the reason gets a text of its own. Other events, and cells that
// yield no text, go on to the base class.
bool TF_Aprovacao_Solicitacao_Novo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1->viewport()) {
        if (event->type() == QEvent::Resize) {
            fitMaterialColumn();
        } else if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            const QModelIndex index = DBGrid1->indexAt(help->pos());
            QString tip;
            if (index.isValid() && index.column() == kColumnMaterial) {
                // the column cuts long names; the tooltip is where they are read whole
                const int whole = Q_Aguardando->fieldIndex(u"MATERIAL_COMPLETO"_s);
                // Without a MATERIAL_COMPLETO column the tooltip falls back on the text the cell
                // shows.
                tip = (whole >= 0 ? Q_Aguardando->valueAt(index.row(), whole) : index.data())
                          .toString()
                          .trimmed();
            } else if (index.isValid() && index.column() == kColumnMotivo)
                tip = redirectionTip(index.row());
            if (!tip.isEmpty()) {
                // The cell's rectangle ties the tooltip to the cell: Qt hides it once the mouse
                // leaves that area.
                QToolTip::showText(help->globalPos(), tip, DBGrid1->viewport(),
                                   DBGrid1->visualRect(index));
                return true;
            }
        }
    }
    return TF_Single_Form::eventFilter(watched, event);
}

// Gives the material column the width the other visible columns leave over. With the widths from
// retranslateUi() the others take 598, so a viewport of 900 gives it 302. A viewport of 800 would
// leave 202, so it stays at 247 and the grid is wider than its view.
void TF_Aprovacao_Solicitacao_Novo::fitMaterialColumn()
{
    const QAbstractItemModel *model = DBGrid1->model();
    // Until the columns are set there may be no material column to size.
    if (!model || model->columnCount() <= kColumnMaterial)
        return;
    int others = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (c != kColumnMaterial && !DBGrid1->isColumnHidden(c))
            others += DBGrid1->columnWidth(c);
    DBGrid1->setColumnWidth(kColumnMaterial,
                            qMax(kMaterialWidth, DBGrid1->viewport()->width() - others));
}

// Works out a window size at which no column is cut, with the material column at its least width
// and the height left as it is. The width is limited to `screen`, so on a small one the grid may
// still have to scroll sideways.
QSize TF_Aprovacao_Solicitacao_Novo::sizeShowingEveryColumn(const QRect &screen)
{
    // what is not the grid's rows area keeps its share of the window
    if (QLayout *l = layout())
        l->activate();
    // room for a digit more in the row numbers, as the list grows
    int columns = DBGrid1->verticalHeader()->sizeHint().width() +
                  DBGrid1->fontMetrics().horizontalAdvance(u'0') + 2 * DBGrid1->frameWidth() +
                  DBGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < DBGrid1->horizontalHeader()->count(); ++c)
        if (!DBGrid1->isColumnHidden(c))
            columns += c == kColumnMaterial ? kMaterialWidth : DBGrid1->columnWidth(c);
    const int panel = Panel_Estoque->isHidden() ? 0 : Panel_Estoque->width();
    // What lies beside the grid, without the stock panel. If the window is 800 wide and the grid
    // 670, 130 remain; columns that need 900 then ask for a window of 1030. The panel is left out
    // because showStockPanel() adds its width itself.
    const int around = width() - DBGrid1->width() - panel;
    return {qMin(around + columns, screen.width()), qMin(height(), screen.height())};
}

void TF_Aprovacao_Solicitacao_Novo::FormShow()
{
    TF_Single_Form::FormShow();
    const BusyCursor busy;
    // A lost connection is dealt with inside online(), so the window still gets its size and its
    // panel below when the list could not be read.
    online([this] {
        Q_Empresa->close();
        Q_Empresa->open();
        // The company has to be set before the list is read, because AtivaQuery() takes it from
        // the current row of Q_Empresa.
        combo_empresas->setKeyValue(double(EmpresaAtual()));
        AtivaQuery(*Q_Aguardando);
    });
    const QSettings settings(TDataModule_Library::settingsFile(), QSettings::IniFormat);
    // the size the user left it at, or one that shows every column (the rows are read, so
    // the row numbers have their width); never past the screen
    if (!isMaximized() && !isFullScreen()) {
        const QScreen *s = screen();
        const QRect free = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        // resize() counts without title bar and borders, so the frame's share is taken off the
        // free screen area first.
        const QSize frame = frameGeometry().size() - size();
        const QRect room(free.topLeft(), free.size() - frame);
        const QSize saved(settings.value(u"Pendentes/largura"_s).toInt(),
                          settings.value(u"Pendentes/altura"_s).toInt());
        // Settings not written yet read as 0, and then the computed size is used.
        resize(saved.width() > 0 && saved.height() > 0 ? saved.boundedTo(room.size())
                                                       : sizeShowingEveryColumn(room));
    }
    // Follows the sizing on purpose: showing the panel widens the window by the panel's width,
    // which neither the saved nor the computed width contains.
    showStockPanel(settings.value(u"Pendentes/painel_estoque"_s, false).toBool());
}

void TF_Aprovacao_Solicitacao_Novo::hideEvent(QHideEvent *event)
{
    TF_Single_Form::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance when the window is minimized.
    // A maximized or full-screen size is not one to open a normal window with.
    if (event->spontaneous() || isMaximized() || isFullScreen())
        return;
    // without the panel, which the next opening adds again when it is shown
    const int panel = Panel_Estoque->isHidden() ? 0 : Panel_Estoque->width();
    const QString file = TDataModule_Library::settingsFile();
    // With the panel shown, a window 1070 wide is stored as 800, since the panel is 270 wide. The
    // next opening starts at 800 and showStockPanel() makes it 1070 again. Storing 1070 would let
    // the window grow at each opening.
    writeIniValue(file, u"Pendentes"_s, u"largura"_s, QString::number(width() - panel));
    writeIniValue(file, u"Pendentes"_s, u"altura"_s, QString::number(height()));
}

void TF_Aprovacao_Solicitacao_Novo::b_estoqueClick()
{
    // The panel tells the state and not the button, because a checkable button has already
    // switched itself by the time clicked() arrives.
    const bool shown = Panel_Estoque->isHidden();
    showStockPanel(shown);
    writeIniValue(TDataModule_Library::settingsFile(), u"Pendentes"_s, u"painel_estoque"_s,
                  shown ? u"true"_s : u"false"_s);
}

void TF_Aprovacao_Solicitacao_Novo::showStockPanel(bool shown)
{
    b_estoque->setChecked(shown);
    // Nothing to do when the panel is already as asked. Going on would widen or narrow the window
    // a second time for the same state.
    if (!Panel_Estoque->isHidden() == shown)
        return;
    // the list keeps its width: the window makes room for the panel, or gives it back
    const int room = Panel_Estoque->width();
    if (!isMaximized() && !isFullScreen()) {
        resize(width() + (shown ? room : -room), height());
        // grown past the screen's edge, the window moves back onto the screen
        if (const QScreen *s = screen(); s && shown) {
            const QRect free = s->availableGeometry();
            // If the free area ends at 1919 and the frame at 2000, the window moves 81 to the
            // left, but never beyond the left edge of the area.
            const int over = frameGeometry().right() - free.right();
            if (over > 0)
                move(qMax(free.left(), x() - over), y());
        }
    }
    Panel_Estoque->setVisible(shown);
    m_figuresTimer->stop();
    // Started from the event loop, so the caller finishes first: during FormShow() the read waits
    // until the rest of the opening code has run.
    if (shown)
        QTimer::singleShot(0, this, [this] { guarded([this] { readFiguresOfCurrentRow(); }); });
}

void TF_Aprovacao_Solicitacao_Novo::readFiguresOfCurrentRow()
{
    // a pause still running would read the same row again
    m_figuresTimer->stop();
    // isVisible() is also false while the window itself is hidden, so no figures are read for a
    // panel nobody can see.
    if (!Panel_Estoque->isVisible() || m_offline)
        return;
    const db::Query &list = *Q_Aguardando;
    if (!list.isActive() || list.isEmpty() || list.currentRow() < 0) {
        Panel_Estoque->clear();
        return;
    }
    // A field the list does not have gives an empty value, so the title loses a part instead of
    // the read failing.
    const auto value = [&list](const QString &field) {
        const int f = list.fieldIndex(field);
        return f >= 0 ? list.valueAt(list.currentRow(), f) : QVariant();
    };
    const StockFiguresKey key = StockFiguresKey::of(list);
    const QString title = tr("Solicitação %1").arg(value(u"SOLICITACAO"_s).toString()) + u'\n' +
                          value(u"MATERIAL"_s).toString().trimmed();
    // a failure here is told in the panel: an error window for each row the cursor rests
    // on would stand in the way of the list
    try {
        Panel_Estoque->showFigures(title, readStockFigures(key));
    } catch (const db::DbError &e) {
        if (e.connectionLost()) {
            // libpq's own words are English and technical: the window says it instead
            goOffline();
            return;
        }
        Panel_Estoque->showFailure(title, e.message());
    }
    // Sent when the panel has settled on a request, both after figures and after a failure told in
    // the panel. A lost connection or a list without a current row sends nothing.
    emit figurasLidas(key.ano, key.numero);
}

// Reads the list for the current user and the chosen company, and is also the way back from the
// offline state. It throws when the read fails, and the callers decide what that means. The
// parameters stay bound, which reopenList() relies on.
void TF_Aprovacao_Solicitacao_Novo::AtivaQuery(db::Query &Query)
{
    const BusyCursor busy;
    Query.close();
    if (!Query.isPrepared())
        Query.prepare();
    const QString usuario = UsuarioAtual();
    Query.param(u"usuario"_s).setAsString(usuario);
    Query.param(u"us"_s).setAsString(usuario);
    const double company = chosenCompany();
    Query.param(u"codigo_empresa"_s).setAsFloat(company);
    // Remembered so that companyMaybeChanged() can tell whether the company on show has been read.
    // It is set before the open, so it also names the company of a read that failed.
    m_companyRead = company;
    lblResultado->clear();
    Query.open();
    // Reached only when the open succeeded, so a failed read leaves the window offline.
    // backOnline() leaves the buttons that need a row alone; they are set from the new list right
    // below.
    backOnline();
    const bool rows = !Query.isEmpty();
    B_Aprova->setEnabled(rows);
    B_NaoAprova->setEnabled(rows);
    b_detalhe->setEnabled(rows);
    b_redirecionar->setEnabled(rows);
}

double TF_Aprovacao_Solicitacao_Novo::chosenCompany() const
{
    // Taken from the current row of Q_Empresa, the combo box's list source, and not from the box
    // itself.
    return Q_Empresa->fieldByName(u"CODIGO_EMPRESA"_s).asFloat();
}

void TF_Aprovacao_Solicitacao_Novo::combo_empresasCloseUp()
{
    AtivaQuery(*Q_Aguardando);
}

void TF_Aprovacao_Solicitacao_Novo::b_ausenciasClick()
{
    TF_Ausencias dialog(this);
    // Loaded before the dialog opens, so a failure thrown here reaches online() without an empty
    // dialog on the screen.
    dialog.reload();
    dialog.exec();
    DBGrid1->setFocus();
}

void TF_Aprovacao_Solicitacao_Novo::companyMaybeChanged()
{
    // This runs from a timer after the choice, and the list of companies may be closed or empty by
    // then.
    if (!Q_Empresa->isActive() || Q_Empresa->isEmpty())
        return;
    // After a choice from the open list the close-up handler has read this company already; the
    // two values are equal and the server is not asked twice.
    if (chosenCompany() != m_companyRead)
        AtivaQuery(*Q_Aguardando);
}

// Gives the tooltip for the reason column. Only a redirected row costs a query, and only once for
// each request: the answer is kept under "year/number", such as 2024/15, until the list is read
// again.
QString TF_Aprovacao_Solicitacao_Novo::redirectionTip(int row)
{
    const PendingListTexts::Reason reason = PendingListTexts::reasonOf(*Q_Aguardando, row);
    QString tip = PendingListTexts::reasonLong(reason);
    if (reason.kind != PendingListTexts::Reason::Kind::Redirected)
        return tip;
    const db::Query &list = *Q_Aguardando;
    const QVariant ano = list.valueAt(row, list.fieldIndex(u"ANO_SOLICITACAO"_s));
    const QVariant numero = list.valueAt(row, list.fieldIndex(u"NUMERO_SOLICITACAO"_s));
    const QString key = ano.toString() + u'/' + numero.toString();
    const auto cached = m_redirectionTips.constFind(key);
    if (cached != m_redirectionTips.constEnd())
        return cached.value();
    db::Query q(&dataBase());
    q.setSql(approvalsql::UltimoRedirecionamento);
    q.param(u"ano"_s).setAsFloat(ano.toDouble());
    q.param(u"numero"_s).setAsFloat(numero.toDouble());
    try {
        q.open();
    } catch (const std::exception &) {
        // Returned without being kept, so the next time the mouse rests on the cell the server is
        // asked again.
        return tip; // a tooltip is a courtesy: the next action tells of a failing server
    }
    // a redirection older than the trail keeps the general sentence
    if (!q.isEmpty())
        tip = PendingListTexts::redirectedBy(
            q.fieldByName(u"USUARIO"_s).asString(), q.fieldByName(u"NOME"_s).asString(),
            q.fieldByName(u"MOMENTO"_s).asString(), q.fieldByName(u"COMENTARIO"_s).asString());
    // The general sentence is kept too when no redirection was found, or each hover would repeat a
    // query that returns nothing.
    m_redirectionTips.insert(key, tip);
    return tip;
}

void TF_Aprovacao_Solicitacao_Novo::Q_AguardandoAfterOpen(db::Query &DataSet)
{
    // The kept tips belong to the rows of the previous read: a request may have been redirected
    // again since then.
    m_redirectionTips.clear();
    DataSet.fieldByName(u"QUANTIDADE"_s).setDisplayFormat(u"##,###,##0.00"_s);
}

void TF_Aprovacao_Solicitacao_Novo::B_AprovaClick()
{
    // The two arguments have to match: the statement decides what is written, the decision what
    // the user is told before and after.
    decide(approvalsql::Aprova, PendingListTexts::Decision::Approve);
}

void TF_Aprovacao_Solicitacao_Novo::B_NaoAprovaClick()
{
    decide(approvalsql::NaoAprova, PendingListTexts::Decision::Reject);
}

// Shared course of approving and rejecting: take the selection, confirm by login, write, tell the
// result, read the list again. Without a confirmed login nothing is written and the list stays as
// it is.
void TF_Aprovacao_Solicitacao_Novo::decide(const QStringList &statement,
                                           PendingListTexts::Decision decision)
{
    // Row numbers hold only for the list as it is read now. They are used for the write and for
    // finding the old place again, and are worthless once the list has been reopened.
    const QList<int> rows = DBGrid1->selectedRows();
    if (rows.isEmpty()) {
        prompts::message(tr("ATENÇÃO: É necessário selecionar a(s) solicitação(s) !"),
                         prompts::Icon::Information);
        throw Abort();
    }
    LoginConfirmation login(this, PendingListTexts::actionLine(decision, selection()));
    if (decision == PendingListTexts::Decision::Reject)
        login.forRejection();
    if (login.confirmed()) {
        const DecisionBatch::Outcome done =
            writeSelected(statement, UsuarioAtual(), rows, login.comment());
        // Set before the list is read again. reopenList() leaves this line alone, whereas
        // AtivaQuery() would clear it.
        lblResultado->setText(
            PendingListTexts::resultLine(decision, done.written, done.skipped, done.stopped, {}));
        if (done.stopped) {
            // A batch that stopped early has its own way back, because the rows after the failure
            // were not tried and must not be counted as gone.
            reopenListAfterFailure(rows, done);
            return;
        }
        reopenListNear(rows);
        const bool any = !Q_Aguardando->isEmpty();
        B_Aprova->setEnabled(any);
        B_NaoAprova->setEnabled(any);
    }
    DBGrid1->setFocus();
}

void TF_Aprovacao_Solicitacao_Novo::b_redirecionarClick()
{
    const QList<int> rows = DBGrid1->selectedRows();
    if (rows.isEmpty()) {
        prompts::message(tr("ATENÇÃO: É necessário selecionar a(s) solicitação(s) !"),
                         prompts::Icon::Information);
        DBGrid1->setFocus();
        return;
    }
    LoginConfirmation login(
        this, PendingListTexts::actionLine(PendingListTexts::Decision::Redirect, selection()));
    if (login.confirmed()) {
        const QVariant escolhido = chooseApprover();
        // The approver is asked for only after the login. A null answer means nobody was chosen:
        // nothing is written and the list is not read again.
        if (!isNull(escolhido)) {
            const QString target = escolhido.toString();
            const auto decision = PendingListTexts::Decision::Redirect;
            // The `usuario` parameter carries the new approver here, while decide() puts the
            // current user there.
            const DecisionBatch::Outcome done =
                writeSelected(approvalsql::Redireciona, target, rows, login.comment());
            lblResultado->setText(PendingListTexts::resultLine(decision, done.written, done.skipped,
                                                               done.stopped, target));
            if (done.stopped) {
                reopenListAfterFailure(rows, done);
                return;
            }
            reopenListNear(rows);
            b_redirecionar->setEnabled(!Q_Aguardando->isEmpty());
        }
    }
    DBGrid1->setFocus();
}

// Prepares the part of the statement that is the same for the whole batch and leaves the rows to
// DecisionBatch::write(). `rows` are row numbers of the open list, so the list must not be
// reopened before this returns.
DecisionBatch::Outcome TF_Aprovacao_Solicitacao_Novo::writeSelected(const QStringList &statement,
                                                                    const QString &user,
                                                                    const QList<int> &rows,
                                                                    const QString &comment)
{
    db::Query update(&dataBase());
    update.setSql(statement);
    update.param(u"usuario"_s).setAsString(user);
    const db::Query &list = *Q_Aguardando;
    const int fRedirecionamento = list.fieldByName(u"USUARIO_REDIRECIONAMENTO"_s).index();
    // Each write also carries the redirection as the list showed it. The callback gets a position
    // in the batch, not a list row: with rows 4 and 7 selected, i = 1 stands for row 7.
    return DecisionBatch::write(
        update, DecisionBatch::requestsOf(list, rows), u"redirecionamento_lido"_s,
        [&](int i) { return list.valueAt(rows.at(i), fRedirecionamento); }, comment);
}

// Reads the list again with the parameters AtivaQuery() bound, so the company stays the same and
// the result line is not cleared.
void TF_Aprovacao_Solicitacao_Novo::reopenList()
{
    const BusyCursor busy;
    Q_Aguardando->close();
    Q_Aguardando->open();
}

// Reads the list again and puts the cursor and the scroll position back to where the user was.
// `gone` holds the row numbers, in the old list, of the requests that have left it. Both positions
// are taken before the reopening, which loses them.
void TF_Aprovacao_Solicitacao_Novo::reopenListNear(const QList<int> &gone)
{
    // The decided rows leave the list: the rows the user was looking at move up by the
    // number of them that stood above.
    const int top = DBGrid1->rowAt(0);
    const int current = DBGrid1->currentIndex().row();
    const auto shifted = [&gone](int row) {
        // With rows 1 and 3 gone, old row 5 becomes 3. Row 3 itself becomes 2, which is where old
        // row 4 now stands, so the cursor lands on the request after the decided one.
        return row - int(std::count_if(gone.begin(), gone.end(), [row](int g) { return g < row; }));
    };
    reopenList();
    if (Q_Aguardando->isEmpty())
        return;
    // A current row of 0, or -1 for none, needs no move. If the list has become shorter than the
    // wanted row, the last one is taken.
    if (current > 0 && !Q_Aguardando->moveTo(shifted(current)))
        Q_Aguardando->last();
    if (top > 0) {
        // rows to fill the view under the top one, or the view cannot be scrolled that far
        const int wanted = shifted(top);
        const int rowHeight = qMax(1, DBGrid1->verticalHeader()->defaultSectionSize());
        // For a top row of 40, a view 300 high and rows 20 high this gives 40 + 15 + 1 = 56. The
        // loop fetches until more rows than that are there or the server has no more.
        const int needed = wanted + DBGrid1->viewport()->height() / rowHeight + 1;
        while (Q_Aguardando->fetchedCount() <= needed && Q_Aguardando->fetchMore()) {
        }
        // The list may end before the wanted row. It is not empty here, so the result is at least
        // 0.
        const int row = qMin(wanted, Q_Aguardando->fetchedCount() - 1);
        DBGrid1->scrollTo(DBGrid1->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    }
}

// Brings the list back after a batch that ended early. A lost connection here only switches the
// window to offline; another error goes on to the caller.
void TF_Aprovacao_Solicitacao_Novo::reopenListAfterFailure(const QList<int> &rows,
                                                           const DecisionBatch::Outcome &done)
{
    // the rows were tried in list order: those before the failure are decided or were
    // handled by someone else, and the list no longer holds them
    const int tried = qMin(int(rows.size()), done.tried());
    try {
        // first() needs a count no larger than the list, hence the limit above. If rows 2, 5 and 9
        // were selected and two were tried, 2 and 5 count as gone, and 9 is expected to be still
        // there.
        reopenListNear(rows.first(tried));
        const bool any = !Q_Aguardando->isEmpty();
        B_Aprova->setEnabled(any);
        B_NaoAprova->setEnabled(any);
        b_redirecionar->setEnabled(any);
    } catch (const db::DbError &e) {
        if (!e.connectionLost())
            throw;
        // the failure was told already; the list waits for the server
        goOffline();
    }
}

// Runs `work` and turns a lost connection into the offline state plus a message. Other database
// errors, and exceptions of other types such as Abort, pass through to the caller.
void TF_Aprovacao_Solicitacao_Novo::online(const std::function<void()> &work)
{
    try {
        work();
    } catch (const db::DbError &e) {
        if (!e.connectionLost())
            throw;
        // The list is closed before the failure is told, so its old rows are already gone when the
        // user reads the message. The handler that follows needs the exception still being caught,
        // so it has to stay inside this block.
        goOffline();
        // told as every failure, in the user's language
        ModuleApplication::instance().handleCurrentException();
    }
}

// Puts the window into the offline state and starts the wait for the next try. It may be called
// again while offline, which closes and disables the same things and restarts the wait.
void TF_Aprovacao_Solicitacao_Novo::goOffline()
{
    // Only the first call notes the row. On a later one the query is already closed, and -1 would
    // overwrite the place to return to.
    if (!m_offline) {
        m_offline = true;
        m_rowBeforeLoss = Q_Aguardando->isActive() ? Q_Aguardando->currentRow() : -1;
    }
    // rows read before the loss may be decided by now: none of them is offered
    Q_Aguardando->close();
    m_figuresTimer->stop();
    // The company box and the absences button stay usable. Choosing a company calls AtivaQuery(),
    // and if that succeeds the window is online again before the timer has its turn.
    for (QWidget *action :
         {static_cast<QWidget *>(B_Aprova), static_cast<QWidget *>(B_NaoAprova),
          static_cast<QWidget *>(b_redirecionar), static_cast<QWidget *>(b_detalhe),
          static_cast<QWidget *>(b_solicitacao)})
        action->setEnabled(false);
    Detalhes1->setEnabled(false);
    showOfflineTexts();
    m_reconnectTimer->start(kReconnectMs);
}

void TF_Aprovacao_Solicitacao_Novo::showOfflineTexts()
{
    const QString lost = tr("Sem conexão com o servidor de banco de dados.");
    DBGrid1->setClosedText(lost + u'\n' +
                           tr("A lista será lida de novo assim que o servidor responder."));
    lblSelecao->clear();
    lblResultado->setText(lost);
    Panel_Estoque->showUnavailable(lost);
}

// One step of the way back, run at each timeout: ask a probe whether the server answers, then send
// a small query, then read the list. Each step that fails sets the timer again, so the tries go on
// until one succeeds or an action of the user has brought the list back.
void TF_Aprovacao_Solicitacao_Novo::tryReconnect()
{
    if (!m_offline)
        return;
    // The probe lives across timeouts, because its answer may take several of them. It is made
    // anew only after the previous one has given a result.
    if (!m_probe) {
        try {
            m_probe = std::make_unique<db::ServerProbe>(dataBase().connection());
        } catch (const db::DbError &) {
            // no connection to look at: the next action opens one
            m_reconnectTimer->start(kReconnectMs);
            return;
        }
    }
    switch (m_probe->answer()) {
    case db::ServerProbe::Answer::Asking:
        // No result yet: look again soon, without holding up the window in the meantime.
        m_reconnectTimer->start(kProbePollMs);
        return;
    case db::ServerProbe::Answer::Down:
        // This probe has given its answer, so the next try needs a new one.
        m_probe.reset();
        m_reconnectTimer->start(kReconnectMs);
        return;
    case db::ServerProbe::Answer::Up:
        m_probe.reset();
        break;
    }
    try {
        // the access layer sets the connection and the host's session up again
        db::Query probe(&dataBase());
        // Tries the connection with a query of its own, so that a server lost again is noticed
        // before the list is touched.
        probe.setSql(approvalsql::Conexao);
        probe.open();
    } catch (const db::DbError &e) {
        if (!e.connectionLost())
            throw;
        m_reconnectTimer->start(kReconnectMs);
        return;
    }
    const int row = m_rowBeforeLoss;
    try {
        AtivaQuery(*Q_Aguardando);
    } catch (const db::DbError &e) {
        if (!e.connectionLost())
            throw;
        // AtivaQuery() failed before backOnline(), so m_offline is still set and the noted row
        // survives for the next try. The call also puts back the text that AtivaQuery() had
        // cleared.
        goOffline(); // gone again: nobody asked, so nothing pops up
        return;
    }
    // Returns to the row noted at the loss. Rows may have left the list meanwhile: if it is now
    // too short, the last one is taken.
    if (row > 0 && !Q_Aguardando->isEmpty() && !Q_Aguardando->moveTo(row))
        Q_Aguardando->last();
}

// Ends the offline state. AtivaQuery() calls it after each successful read, so it returns at once
// when nothing was lost.
void TF_Aprovacao_Solicitacao_Novo::backOnline()
{
    if (!m_offline)
        return;
    m_offline = false;
    m_reconnectTimer->stop();
    // A read started by the user can succeed while a probe is still asking, and that probe is no
    // longer needed.
    m_probe.reset();
    DBGrid1->setClosedText(QString());
    // Only what does not depend on a row is enabled here; AtivaQuery() sets the other buttons from
    // the rows it read.
    b_solicitacao->setEnabled(true);
    Detalhes1->setEnabled(true);
    if (Panel_Estoque->isVisible())
        QTimer::singleShot(0, this, [this] { guarded([this] { readFiguresOfCurrentRow(); }); });
}

// Sums up the selected rows for the selection line and for the text of the login window. A closed
// list gives the default Selection.
PendingListTexts::Selection TF_Aprovacao_Solicitacao_Novo::selection() const
{
    PendingListTexts::Selection out;
    if (!Q_Aguardando->isActive())
        return out;
    const int valor = Q_Aguardando->fieldIndex(u"VALOR_UNITARIO"_s);
    const QList<int> rows = DBGrid1->selectedRows();
    out.count = int(rows.size());
    // A list without a VALOR_UNITARIO column still gives the count, with no total and no rows
    // marked as lacking a cost.
    if (valor >= 0)
        for (const int row : rows) {
            const QVariant v = Q_Aguardando->valueAt(row, valor);
            // A missing cost is counted apart and not added as zero: for 10, null and 25.5 the
            // total is 35.5, with one request without cost out of three.
            if (isNull(v))
                ++out.withoutCost;
            else
                out.total += v.toDouble();
        }
    return out;
}

void TF_Aprovacao_Solicitacao_Novo::updateSelectionLine()
{
    if (!Q_Aguardando->isActive()) {
        lblSelecao->clear();
        return;
    }
    // the server counts the whole list, also the rows not fetched yet
    qint64 waiting = Q_Aguardando->fetchedCount();
    const int total = Q_Aguardando->fieldIndex(u"QTDE_AGUARDANDO"_s);
    // The count is a column of the list, so one row is needed to read it and row 0 will do. With
    // 50 rows fetched of 320 waiting, the line says 320; without the column it says 50.
    if (total >= 0 && waiting > 0)
        waiting = Q_Aguardando->valueAt(0, total).toLongLong();
    lblSelecao->setText(PendingListTexts::selectionLine(selection(), waiting));
}

void TF_Aprovacao_Solicitacao_Novo::b_detalheClick()
{
    // An empty list gives the key 0/0: the view opens over no request. The view is bound to
    // the company chosen at the top, as the list is (0: any), not to the row's.
    RequestKey key = RequestKey::of(*Q_Aguardando).value_or(RequestKey{});
    // A closed Q_Empresa has no current company to read, so 0 is used instead.
    key.empresa = Q_Empresa->isActive() ? chosenCompany() : 0;
    showRequestReadOnly(this, key);
}

void TF_Aprovacao_Solicitacao_Novo::b_solicitacaoClick()
{
    // The window is modal and belongs to this block, so it is released when it closes, and also
    // when exec() ends with an exception.
    const auto history =
        std::make_unique<TF_Aprovacao_Solicitacao_Novo_Detalhe>(this, chosenCompany());
    history->exec();
}

void TF_Aprovacao_Solicitacao_Novo::DBGrid1DblClick()
{
    // Double click, button, menu entry and shortcut all end in b_detalheClick(), so a change there
    // holds for all of them.
    b_detalheClick();
}

void TF_Aprovacao_Solicitacao_Novo::Detalhes1Click()
{
    b_detalheClick();
}

void TF_Aprovacao_Solicitacao_Novo::DBGrid1TitleClick(int column)
{
    // always ascending, so the arrow never points the other way on a second click
    DBGrid1->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    OrdenaPorTitulo(DBGrid1, column, {u"ANO_SOLICITACAO"_s, u"NUMERO_SOLICITACAO"_s});
}

} // namespace talix
