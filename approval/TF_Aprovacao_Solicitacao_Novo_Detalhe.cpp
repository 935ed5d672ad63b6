/*
 * Shows the purchase requests already decided in a period and lets the current user approve,
 * reject or cancel those decisions. Every read by period goes through SpeedButton1Click, reached
 * when the window shows, when a date is left or when the radio group is clicked; it checks the
 * dates, binds them and opens Q_Aprovada, which feeds the grid. The three action buttons meet in
 * change(), which asks for the login, lets writeChange() update the selected rows and then opens
 * the same query again. m_periodRead remembers which period the rows belong to, while m_filtering,
 * m_filterRuns and m_clickDrop keep focus changes and mouse clicks from acting on a list that is
 * being replaced.
 */
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"

#include "approval/ApprovalSql.h"
#include "approval/DecisionBatch.h"
#include "approval/RequestView.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// One fixed size for each button keeps the three aligned in their column beside the grid; the
// parent widget owns the button.
SpeedButton *actionButton(const QString &name, const QColor &color, QWidget *parent)
{
    auto *b = new SpeedButton(name, parent);
    b->setFixedSize(112, 40);
    b->setTextColor(color, true);
    return b;
}

// The grid's "Decidida por" column, which names the absent approver a substitute decided for.
constexpr int kColumnDecididaPor = 4;

// Paints each cell's text in the colour the window gives its row.
class StatusColours : public QStyledItemDelegate
{
public:
    // The form is also the QObject parent, so the delegate is destroyed with it and m_form needs
    // no null check.
    explicit StatusColours(TF_Aprovacao_Solicitacao_Novo_Detalhe *form)
        : QStyledItemDelegate(form), m_form(form)
    {
    }

protected:
    // Changes only how a cell is drawn; the model's data stays as read, so anything that reads the
    // cell's value gets it without the added text.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it fills text and palette from the model and would
        // overwrite what is set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor c =
            m_form->DBGrid1DrawColumnCell(index.row(), option->state & QStyle::State_Selected);
        if (c.isValid()) {
            // Both roles are set because a selected row is drawn with HighlightedText: a row
            // selected while the grid lacks focus still shows its status colour. An invalid colour
            // leaves the palette alone.
            option->palette.setColor(QPalette::Text, c);
            option->palette.setColor(QPalette::HighlightedText, c);
        }
        if (index.column() == kColumnDecididaPor) {
            const db::Query &list = *m_form->Q_Aprovada;
            // A result without EM_NOME_DE gives a negative index, and a row past the fetched ones
            // has no value; both count as no substitution.
            const int f = list.fieldIndex(u"EM_NOME_DE"_s);
            const QString absent = f >= 0 && index.row() < list.fetchedCount()
                                       ? list.valueAt(index.row(), f).toString().trimmed()
                                       : QString();
            // With "A" in DECIDIDA_POR and "B" in EM_NOME_DE the cell reads "A, substituindo B";
            // with EM_NOME_DE blank it stays "A".
            if (!absent.isEmpty())
                option->text = TF_Aprovacao_Solicitacao_Novo_Detalhe::tr("%1, substituindo %2")
                                   .arg(option->text, absent);
        }
    }

private:
    TF_Aprovacao_Solicitacao_Novo_Detalhe *m_form;
};

} // namespace

// Builds the widgets, then the texts, then the connections. No query is opened here; the first
// read waits for FormShow. The company is fixed for the life of the window and goes into each
// filter run.
TF_Aprovacao_Solicitacao_Novo_Detalhe::TF_Aprovacao_Solicitacao_Novo_Detalhe(QWidget *owner,
                                                                             double company)
    : TF_Single_Form(owner), m_company(company)
{
    setObjectName(u"F_Aprovacao_Solicitacao_Novo_Detalhe"_s);

    addToolDivider();
    b_detalhe = addToolButton(u"b_detalhe"_s, QString(), 80, 26);

    Q_Aprovada = new db::Query(&dataBase(), this);
    Q_Aprovada->setObjectName(u"Q_Aprovada"_s);
    Q_Aprovada->setSql(approvalsql::Q_Aprovada);
    // The hook is added before any open, so the first result set already passes through
    // Q_AprovadaAfterOpen.
    Q_Aprovada->afterOpen.add([this](db::Query &q) { Q_AprovadaAfterOpen(q); });

    auto *period = new QWidget(clientArea());
    period->setObjectName(u"Panel_Periodo"_s);
    Label1 = new QLabel(period);
    Label1->setObjectName(u"Label1"_s);
    DateEdit1 = new DateEdit(period);
    DateEdit1->setObjectName(u"DateEdit1"_s);
    DateEdit1->setFixedWidth(121);
    DateEdit2 = new DateEdit(period);
    DateEdit2->setObjectName(u"DateEdit2"_s);
    DateEdit2->setFixedWidth(121);
    Label1->setBuddy(DateEdit1);
    RadioGroup1 = new RadioGroup(period);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    SpeedButton1 = new SpeedButton(u"SpeedButton1"_s, period);
    // Never shown, but still the common trigger: click() works on a hidden button as long as it is
    // enabled, and it brings the guarded() wrapper of the clicked connection with it.
    SpeedButton1->setVisible(false);
    auto *periodLayout = new QGridLayout(period);
    periodLayout->setContentsMargins(8, 6, 8, 4);
    periodLayout->addWidget(Label1, 0, 0);
    periodLayout->addWidget(DateEdit1, 0, 1);
    periodLayout->addWidget(DateEdit2, 0, 2);
    periodLayout->addWidget(RadioGroup1, 1, 1, 1, 3);
    periodLayout->setColumnStretch(4, 1);

    DBGrid1 = new DBGrid(clientArea());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setQuery(Q_Aprovada);
    DBGrid1->setMultiSelect(true);
    // Header clicks do nothing here, so a click on a title cannot change the selection the action
    // buttons work on.
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->verticalHeader()->setVisible(true);
    DBGrid1->setItemDelegate(new StatusColours(this));
    onDoubleClick(DBGrid1, [this] { guarded([this] { DBGrid1DblClick(); }); });
    // after the double click filter: installed last, it sees a click to drop first
    DBGrid1->viewport()->installEventFilter(this);

    // A child of the viewport and in no layout, so it lies over the rows area and has to be
    // positioned by placePeriodNotice().
    lblPeriodoInvalido = new QLabel(DBGrid1->viewport());
    lblPeriodoInvalido->setObjectName(u"lblPeriodoInvalido"_s);
    lblPeriodoInvalido->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblPeriodoInvalido->setWordWrap(true);
    lblPeriodoInvalido->setForegroundRole(QPalette::PlaceholderText);
    // Mouse events pass through the label to the viewport beneath it.
    lblPeriodoInvalido->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPeriodoInvalido->hide();

    auto *buttons = new QWidget(clientArea());
    buttons->setObjectName(u"Panel_Botoes"_s);
    B_Aprova = actionButton(u"B_Aprova"_s, QColor(0, 128, 0), buttons);
    B_NaoAprova = actionButton(u"B_NaoAprova"_s, QColor(185, 0, 0), buttons);
    B_Cancela = actionButton(u"B_Cancela"_s, QColor(Qt::black), buttons);
    auto *buttonLayout = new QVBoxLayout(buttons);
    buttonLayout->setContentsMargins(6, 0, 6, 6);
    buttonLayout->addWidget(B_Aprova);
    buttonLayout->addWidget(B_NaoAprova);
    buttonLayout->addWidget(B_Cancela);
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

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(DBGrid1, 1);
    body->addWidget(buttons);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(period);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    // Called with its class name because virtual dispatch does not reach derived classes during
    // construction. It must run after all widgets exist, since it sets their texts and updates the
    // selection line, and before the radio index is set, since it creates the radio items.
    TF_Aprovacao_Solicitacao_Novo_Detalhe::retranslateUi();
    // Cannot start a read: the group's clicked signal is connected only further down.
    RadioGroup1->setItemIndex(Todas);
    setTabOrder(DateEdit1, DateEdit2);
    setTabOrder(DateEdit2, RadioGroup1);
    setTabOrder(RadioGroup1, DBGrid1);

    DateEdit1->installEventFilter(this);
    DateEdit2->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(RadioGroup1, &RadioGroup::clicked, this,
            [this] { guarded([this] { RadioGroup1Click(); }); });
    connect(B_Aprova, &QToolButton::clicked, this,
            [this] { guarded([this] { B_AprovaClick(); }); });
    connect(B_NaoAprova, &QToolButton::clicked, this,
            [this] { guarded([this] { B_NaoAprovaClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    connect(b_detalhe, &QToolButton::clicked, this,
            [this] { guarded([this] { b_detalheClick(); }); });
    // Bound to the selection model the grid has now; giving the grid another model or selection
    // model later would need this connection again.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectionLine(); });
    // A model reset clears the selection without emitting selectionChanged, so the line has to be
    // refreshed from here as well.
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, this,
            [this] { updateSelectionLine(); });

    DateEdit1->setFocus();
    // wide enough for who decided, when and why beside the request, without scrolling
    setClientSize(1130, 406);
}

// Closes the query while the grid, the labels and the delegate still exist; as child objects they
// go only later, in the QObject destructor.
TF_Aprovacao_Solicitacao_Novo_Detalhe::~TF_Aprovacao_Solicitacao_Novo_Detalhe()
{
    Q_Aprovada->close();
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::retranslateUi()
{
    TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Detalhe da Aprovação de Solicitação"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Detalhes da solicitação"));
    Label1->setText(tr("Período"));
    // setItems() rebuilds the radio buttons, so the chosen index is saved before and put back
    // after; otherwise a change of language could lose the user's choice.
    const int item = RadioGroup1->itemIndex();
    RadioGroup1->setItems({tr("Todas"), tr("Confirmadas"), tr("Não Confirmadas")}, 4);
    RadioGroup1->setItemIndex(item);
    SpeedButton1->setText(tr("&Filtrar"));
    B_Aprova->setText(tr("&Aprovar"));
    B_Aprova->setToolTip(tr("Aprova solcitação"));
    B_NaoAprova->setText(tr("&Não Aprovar"));
    B_NaoAprova->setToolTip(tr("Não aprova solicitação"));
    B_Cancela->setText(tr("&Cancelar"));
    B_Cancela->setToolTip(tr("Cancelar situação de aprovação"));
    // The order matters: DECIDIDA_POR must stay fifth, index 4, because the delegate finds it
    // through kColumnDecididaPor. The comment column is found by field name and may move.
    DBGrid1->setColumns({
        {u"CODIGO_EMPRESA"_s, tr("Empresa"), 52},
        {u"SOLICITACAO"_s, tr("Solicitação"), 96},
        {u"MATERIAL"_s, tr("Material"), 293},
        {u"SOLICITANTE"_s, tr("Solicitante"), 156, Qt::AlignLeft},
        {u"DECIDIDA_POR"_s, tr("Decidida por"), 130, Qt::AlignLeft},
        {u"DECIDIDA_EM"_s, tr("Em"), 104, Qt::AlignLeft},
        {u"COMENTARIO_DECISAO"_s, tr("Comentário"), 160, Qt::AlignLeft},
    });
    DBGrid1->setEmptyText(tr("Nenhuma solicitação decidida no período"));
    lblPeriodoInvalido->setText(tr("Nenhuma solicitação listada: o período informado não é "
                                   "válido. Corrija as datas para ler a lista."));
    updateSelectionLine();
}

// Each show starts again with today in both dates, a period of one day, which passes the check
// because only a start later than the end is refused. The radio choice is left as it was.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::FormShow()
{
    TF_Single_Form::FormShow();
    const QDate today = QDate::currentDate();
    DateEdit1->setDate(today);
    DateEdit2->setDate(today);
    SpeedButton1Click();
}

bool TF_Aprovacao_Solicitacao_Novo_Detalhe::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a date filters when the period changed. Run before the focus lands elsewhere;
    // another window taking the focus (a message, a menu) is no exit.
    if (event->type() == QEvent::FocusOut && !m_filtering &&
        (watched == DateEdit1 || watched == DateEdit2)) {
        // The reason tells a real exit (Tab, a click, a call to setFocus) from a focus loss caused
        // by another window or a pop-up.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            isVisible()) {
            // Comparing the counter shows whether the exit handler really started a filter run.
            // With 3 before and 4 after, the rows were replaced or emptied; 3 and 3 means the
            // period was unchanged and the click may pass.
            const int runs = m_filterRuns;
            guarded([&] { watched == DateEdit1 ? DateEdit1Exit() : DateEdit2Exit(); });
            // The click that moved the focus reaches the list only after this: it was aimed
            // at the rows just replaced, so it must not select what stands there now.
            if (m_filterRuns != runs && reason == Qt::MouseFocusReason) {
                m_clickDrop = ClickDrop::Armed;
                // The zero timer fires once the event loop is reached again, after the press now
                // being delivered. If that press has reached the viewport the state is already
                // Pressed and stays; if not, a later click on the list must not be swallowed.
                QTimer::singleShot(0, this, [this] {
                    if (m_clickDrop == ClickDrop::Armed) // the click went elsewhere
                        m_clickDrop = ClickDrop::None;
                });
            }
        }
    }
    if (watched == DBGrid1->viewport()) {
        // Only a tip actually shown ends the event here; on other cells it goes on to the usual
        // handling.
        if (event->type() == QEvent::ToolTip && showCommentTip(static_cast<QHelpEvent *>(event)))
            return true;
        // The resize itself is not consumed; the viewport still needs it.
        if (event->type() == QEvent::Resize)
            placePeriodNotice();
        else if (m_clickDrop != ClickDrop::None && dropClick(event))
            return true;
    }
    return TF_Single_Form::eventFilter(watched, event);
}

// Returns true only when it has shown a tip, which is what makes eventFilter() consume the event.
// Places without a cell, other columns and blank comments return false.
bool TF_Aprovacao_Solicitacao_Novo_Detalhe::showCommentTip(const QHelpEvent *help)
{
    // the column is narrow; the whole comment is what a reviewer needs before changing it
    const QModelIndex index = DBGrid1->indexAt(help->pos());
    if (!index.isValid() || DBGrid1->fieldNameOfColumn(index.column())
                                    .compare(u"COMENTARIO_DECISAO"_s, Qt::CaseInsensitive) != 0)
        return false;
    const QString comment = index.data().toString().trimmed();
    if (comment.isEmpty())
        return false;
    // Passing the cell's rectangle makes Qt hide the tip once the pointer leaves that cell.
    QToolTip::showText(help->globalPos(), comment, DBGrid1->viewport(), DBGrid1->visualRect(index));
    return true;
}

// Swallows one whole click, returning true for each event to drop. Armed goes to Pressed at the
// press, moves are dropped while Pressed, and the release leads to Released. From there a double
// click is still dropped, while a plain press ends the dropping and reaches the grid.
bool TF_Aprovacao_Solicitacao_Novo_Detalhe::dropClick(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_clickDrop == ClickDrop::Released) { // a new click: not ours to drop
            m_clickDrop = ClickDrop::None;
            return false;
        }
        m_clickDrop = ClickDrop::Pressed;
        return true;
    // Qt sends press, release, double click, release, so the second half arrives as this type and
    // not as a press. Letting it through would open the details of a row the user never aimed at.
    case QEvent::MouseButtonDblClick: // the second half of the dropped click
        m_clickDrop = ClickDrop::Pressed;
        return true;
    case QEvent::MouseMove:
        return m_clickDrop == ClickDrop::Pressed;
    case QEvent::MouseButtonRelease:
        // A release whose press was not dropped belongs to the grid, which would otherwise be left
        // with a press that never ends.
        if (m_clickDrop != ClickDrop::Pressed)
            return false;
        m_clickDrop = ClickDrop::Released;
        return true;
    default:
        return false;
    }
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::DateEdit1Exit()
{
    dateExit();
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::DateEdit2Exit()
{
    dateExit();
}

// Shared by both date fields. It clicks the hidden button rather than calling the handler, so the
// read runs inside that button's guarded() connection.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::dateExit()
{
    // the same period again would only move the rows under a click that is on its way
    if (periodShown())
        return;
    SpeedButton1->click();
}

// True only if the list is open and was read for exactly the two dates now in the fields. After a
// failed or refused read m_periodRead is empty, so leaving a date tries again even with unchanged
// dates.
bool TF_Aprovacao_Solicitacao_Novo_Detalhe::periodShown() const
{
    return m_periodRead && Q_Aprovada->isActive() && DateEdit1->date() == m_periodRead->first &&
           DateEdit2->date() == m_periodRead->second;
}

// Reads again without asking periodShown(), which compares only the dates and would miss a change
// of status.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::RadioGroup1Click()
{
    SpeedButton1->click();
}

// Returns the field's date or throws. Blank fields are dealt with by the caller beforehand, so
// this concerns text that gives no valid date.
QDate TF_Aprovacao_Solicitacao_Novo_Detalhe::periodDate(DateEdit *edit)
{
    const QDate date = edit->date();
    if (!date.isValid()) {
        emptyList();
        edit->setFocus();
        // InputError carries its text to whoever catches it, unlike the Abort cases in
        // SpeedButton1Click, where the message has already been shown.
        throw InputError(tr("'%1' não é uma data válida").arg(edit->displayText()));
    }
    return date;
}

// Leaves either a freshly read list or an empty one with the notice over it; a refused period ends
// in an exception, so nothing after the checks runs.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::SpeedButton1Click()
{
    // Messages and setFocus() calls below move the focus and would make the date fields start
    // another run from inside this one. The scope guard clears the flag on the throwing paths too.
    m_filtering = true;
    const auto done = qScopeGuard([this] { m_filtering = false; });
    // Counted before the checks, so a refused period, which also empties the list, makes
    // eventFilter() drop the click as well.
    ++m_filterRuns;
    lblResultado->clear();

    // A period that is not one empties the list: rows of the period read before would stand
    // under dates that no longer say which they are.
    if (DateEdit1->isBlank() || DateEdit2->isBlank()) {
        emptyList();
        prompts::message(tr("Período inicial e/ou final não podem ficar em branco !"),
                         prompts::Icon::Error);
        // to the blank one: sent back to the first, a blank second date could never be mended
        (DateEdit1->isBlank() ? DateEdit1 : DateEdit2)->setFocus();
        throw Abort();
    }
    // The start date is checked first: with both invalid, the message and the focus go to
    // DateEdit1.
    const QDate inicio = periodDate(DateEdit1);
    const QDate final = periodDate(DateEdit2);
    if (inicio > final) {
        emptyList();
        prompts::message(tr("Período inicial não pode ser maior que o final !"),
                         prompts::Icon::Error);
        DateEdit1->setFocus();
        throw Abort();
    }

    const BusyCursor busy;
    // Forgotten before the old rows go and set again only after open() succeeds, so a failed read
    // never passes for a period on screen.
    m_periodRead.reset();
    lblPeriodoInvalido->hide();
    Q_Aprovada->close();
    // The statement is prepared once; later runs only bind new values.
    if (!Q_Aprovada->isPrepared())
        Q_Aprovada->prepare();
    Q_Aprovada->param(u"inicio"_s).setAsDate(inicio);
    Q_Aprovada->param(u"final"_s).setAsDate(final);
    Q_Aprovada->param(u"usuario"_s).setAsString(UsuarioAtual());
    Q_Aprovada->param(u"us"_s).setAsString(UsuarioAtual());
    Q_Aprovada->param(u"codigo_empresa"_s).setAsFloat(m_company);
    const int situacao = RadioGroup1->itemIndex();
    // Each status has its own parameter, and the choice blanks the one not wanted: Todas sends S
    // and N, Confirmadas only S, NaoConfirmadas only N.
    Q_Aprovada->param(u"aprovada"_s).setAsString(situacao == NaoConfirmadas ? QString() : u"S"_s);
    Q_Aprovada->param(u"nao_aprovada"_s).setAsString(situacao == Confirmadas ? QString() : u"N"_s);
    Q_Aprovada->open();
    m_periodRead.emplace(inicio, final);
    updateSelectionLine();

    // A valid period without rows is not an error: the notice stays hidden, the grid has its own
    // empty text, and m_periodRead stays set, so leaving a date does not read the same empty
    // period again.
    if (Q_Aprovada->isEmpty()) {
        B_Aprova->setEnabled(false);
        B_NaoAprova->setEnabled(false);
        B_Cancela->setEnabled(false);
        b_detalhe->setEnabled(false);
        return;
    }
    b_detalhe->setEnabled(true);
    B_Aprova->setEnabled(situacao != Todas);
    B_NaoAprova->setEnabled(situacao == Todas);
    // rows to take back: an empty period before must not leave cancelling off for good
    B_Cancela->setEnabled(true);
}

// Used when the period is refused. Forgetting m_periodRead means that going back to the earlier,
// valid dates reads them again instead of leaving the list empty.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::emptyList()
{
    Q_Aprovada->close();
    m_periodRead.reset();
    B_Aprova->setEnabled(false);
    B_NaoAprova->setEnabled(false);
    B_Cancela->setEnabled(false);
    b_detalhe->setEnabled(false);
    placePeriodNotice();
    lblPeriodoInvalido->show();
    updateSelectionLine();
}

// Keeps 8 pixels free at each side and 12 at the top: a viewport of 800 by 300 gives a label at
// (8, 12) measuring 784 by 288.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::placePeriodNotice()
{
    lblPeriodoInvalido->setGeometry(DBGrid1->viewport()->rect().adjusted(8, 12, -8, 0));
}

// The constructor already reaches this through retranslateUi(), when the query is still closed, so
// it must cope with a list that was never read; it then clears the line.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::updateSelectionLine()
{
    if (!Q_Aprovada->isActive()) {
        lblSelecao->clear();
        return;
    }
    lblSelecao->setText(
        HistoryTexts::listLine(int(DBGrid1->selectedRows().size()), Q_Aprovada->fetchedCount()));
}

// Runs at every open, from the filter and from reopenList() alike, so each new result set gets the
// format.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::Q_AprovadaAfterOpen(db::Query &DataSet)
{
    DataSet.fieldByName(u"QUANTIDADE"_s).setDisplayFormat(u"##,###,##0.00"_s);
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::B_AprovaClick()
{
    change(Change::Approve);
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::B_NaoAprovaClick()
{
    change(Change::Reject);
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::B_CancelaClick()
{
    change(Change::Cancel);
}

// Works on the selected rows in three steps: collect the requests as the list shows them, confirm
// by login, then write and read again. Without a selection it stops with Abort before asking
// anything.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::change(Change what)
{
    const QList<int> rows = DBGrid1->selectedRows();
    if (rows.isEmpty()) {
        prompts::message(tr("ATENÇÃO: É necessário selecionar a(s) solicitação(s) !"),
                         prompts::Icon::Information);
        throw Abort();
    }
    const QString usuario = UsuarioAtual();
    // requests and rows run in parallel: index i means the same request in both, here and in
    // writeChange().
    const QList<RequestRef> requests = DecisionBatch::requestsOf(*Q_Aprovada, rows, u"APROVADO"_s);
    // Approving what another approver approved (rejecting what one rejected) makes it the
    // user's decision: said before the password, never done silently.
    const QString same = what == Change::Approve  ? u"S"_s
                         : what == Change::Reject ? u"N"_s
                                                  : QString();
    const int fAutorizante = Q_Aprovada->fieldByName(u"AUTORIZANTE"_s).index();
    QStringList names;
    int takenOver = 0;
    for (int i = 0; i < requests.size(); ++i) {
        names << requests.at(i).nome;
        const QString autorizante =
            Q_Aprovada->valueAt(rows.at(i), fAutorizante).toString().trimmed();
        // Counts rows that already have the wanted status but from someone else. If user A
        // approves three rows, S by B, S by A and N by B, only the first counts and takenOver is
        // 1. Cancelling has no such status, so it stays 0.
        if (!same.isEmpty() && requests.at(i).shownStatus == same &&
            autorizante.compare(usuario, Qt::CaseInsensitive) != 0)
            ++takenOver;
    }
    LoginConfirmation login(this, HistoryTexts::actionLine(what, names, takenOver));
    if (what == Change::Reject)
        login.forRejection();
    if (login.confirmed()) {
        const DecisionBatch::Outcome done =
            writeChange(what, usuario, rows, requests, login.comment());
        if (done.stopped) {
            lblResultado->setText(HistoryTexts::resultLine(what, done.written, done.skipped, true));
            return;
        }
        // Only now may the list be read again: writeChange() takes the values to compare from the
        // rows as they were shown, and the row numbers mean nothing after the reopen.
        reopenList();
        lblResultado->setText(HistoryTexts::resultLine(what, done.written, done.skipped, false));
        // A changed request may no longer match the chosen status and drop out, so the list can be
        // empty after the reopen.
        const bool any = !Q_Aprovada->isEmpty();
        B_Aprova->setEnabled(any);
        B_NaoAprova->setEnabled(any);
        B_Cancela->setEnabled(any);
        if (what == Change::Cancel)
            b_detalhe->setEnabled(any);
    }
    DBGrid1->setFocus();
}

// Writes the change for each request, sending along the values the list showed, so that a request
// someone else changed in the meantime is not overwritten on the strength of old data. Q_Aprovada
// must stay open and unchanged until this returns.
DecisionBatch::Outcome TF_Aprovacao_Solicitacao_Novo_Detalhe::writeChange(
    Change what, const QString &usuario, const QList<int> &rows, const QList<RequestRef> &requests,
    const QString &comment)
{
    db::Query update(&dataBase());
    update.setSql(what == Change::Approve  ? approvalsql::AprovaConfirmada
                  : what == Change::Reject ? approvalsql::NaoAprovaConfirmada
                                           : approvalsql::CancelaConfirmada);
    if (what != Change::Cancel)
        update.param(u"usuario"_s).setAsString(usuario);
    // Types are declared before any value is set, because the first request may already bring a
    // null, which says nothing about its type.
    db::Param &aprovado = update.param(u"aprovado_lido"_s);
    aprovado.setDataType(db::FieldType::String);

    // each column the request must still hold, as the list read it
    struct Guard
    {
        // Points into update's own parameters, so the SQL must not be set again once guards have
        // been collected.
        db::Param *param;
        int field;
    };
    const db::Query &list = *Q_Aprovada;
    QList<Guard> guards;
    // Ties a parameter to a list column and looks up the column's index once, instead of by name
    // for each request.
    const auto guard = [&](const QString &param, const QString &field, db::FieldType type) {
        db::Param &p = update.param(param);
        p.setDataType(type);
        guards.append({&p, list.fieldByName(field).index()});
    };
    guard(u"autorizante_lido"_s, u"AUTORIZANTE"_s, db::FieldType::String);
    guard(u"data_aprovacao_lida"_s, u"DATA_APROVACAO"_s, db::FieldType::Date);
    guard(u"redirecionamento_lido"_s, u"USUARIO_REDIRECIONAMENTO"_s, db::FieldType::String);
    guard(u"data_redirecionamento_lida"_s, u"DATA_REDIRECIONAMENTO"_s, db::FieldType::Date);

    return DecisionBatch::write(
        update, requests,
        [&](int i, db::Query &) {
            // Runs for request i before its update and sets all five compared values again, so
            // nothing is left over from the request before.
            aprovado.setAsString(requests.at(i).shownStatus);
            for (const Guard &g : guards) {
                const QVariant shown = list.valueAt(rows.at(i), g.field);
                // A null in the list must go out as null: a request never redirected has no
                // redirecting user or date, and both parameters are cleared.
                if (!shown.isValid() || shown.isNull())
                    g.param->clear();
                else
                    g.param->setValue(shown);
            }
        },
        comment);
}

// Relies on the parameter values of the last filter run, so the rows still belong to the period in
// m_periodRead even if the date fields now hold something else.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::reopenList()
{
    const BusyCursor busy;
    Q_Aprovada->close();
    Q_Aprovada->open();
}

// Called by the delegate for each cell it paints. White applies only while the grid has focus;
// otherwise status N gives red and S green. An invalid colour, for any other status or a row
// outside the fetched ones, means the default text colour.
QColor TF_Aprovacao_Solicitacao_Novo_Detalhe::DBGrid1DrawColumnCell(int row, bool selected) const
{
    if (selected && DBGrid1->hasFocus())
        return {Qt::white};
    if (!Q_Aprovada->isActive() || row < 0 || row >= Q_Aprovada->fetchedCount())
        return {};
    const QString aprovado =
        Q_Aprovada->valueAt(row, Q_Aprovada->fieldIndex(u"APROVADO"_s)).toString().trimmed();
    if (aprovado == u"N"_s)
        return {255, 0, 0};
    if (aprovado == u"S"_s)
        return {0, 128, 0};
    return {};
}

void TF_Aprovacao_Solicitacao_Novo_Detalhe::b_detalheClick()
{
    // a double click on a list without rows has no request to show
    if (const std::optional<RequestKey> key = RequestKey::of(*Q_Aprovada))
        showRequestReadOnly(this, *key);
}

// A double click on a row does the same as the details button; one that belongs to a dropped click
// is consumed by eventFilter() before it gets here.
void TF_Aprovacao_Solicitacao_Novo_Detalhe::DBGrid1DblClick()
{
    b_detalheClick();
}

} // namespace talix
