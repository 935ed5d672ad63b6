/*
 * Builds and runs the detail window of one purchase request: a header and three tabs, bound to the
 * record of the list that opened it. The bound controls edit that record directly, while
 * FormShow() fills what is not bound, such as names, figures and attachments, and so has to run
 * for each request shown. On a save, ValidaRegistro() checks the record and gives a new request
 * its key, the attachments follow through OnCommit, and Grava() takes the key back if the save
 * fails. FormClose() clears the labels and gives back the enabled states for the next use.
 * prepareReadOnlyView() turns the same window into a view without editing.
 */
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"

#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "framework/windows/HabilitaControles.h"
#include "requests/AttachmentsPanel.h"
#include "requests/DecisionTrailTexts.h"
#include "requests/RequestListContext.h"
#include "requests/RequestsSql.h"
#include "requests/RequestState.h"
#include "requests/StockFigures.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

// A QPointer returns to null by itself when the window is destroyed, so it can be tested before
// use.
QPointer<TF_Detalhe_Solicitacao_Compra2_Novo> F_Detalhe_Solicitacao_Compra2_Novo;

namespace {

// The trail's action, or its from → to, in the user's words from the row's codes.
class TrailWords : public QStyledItemDelegate
{
public:
    // One class serves two columns: without fromTo it words the action, with it the change. The
    // query is pointed to, not owned, and has to stay alive while the grid draws.
    TrailWords(db::Query *trail, bool fromTo, QObject *parent)
        : QStyledItemDelegate(parent), m_trail(trail), m_fromTo(fromTo)
    {
    }

protected:
    // Overridden here instead of in paint() because the delegate also measures its cells through
    // this method, so column widths fit the words shown and not the codes. The base call comes
    // first: it fills the text that is replaced below.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The index's row is used as the query's row number, so the grid has to show the query's
        // rows one for one and in the same order.
        const int row = index.row();
        const auto text = [&](const QString &field) {
            return m_trail->valueAt(row, m_trail->fieldIndex(field)).toString();
        };
        const QString acao = text(u"ACAO"_s);
        option->text = m_fromTo ? DecisionTrailTexts::fromTo(acao, text(u"APROVADO_ANTES"_s),
                                                             text(u"APROVADO_DEPOIS"_s),
                                                             text(u"REDIRECIONAMENTO_ANTES"_s),
                                                             text(u"REDIRECIONAMENTO_DEPOIS"_s))
                                : DecisionTrailTexts::action(acao);
        // The base sets this flag for a cell that has a display value. Without it, a column with
        // no value of its own would draw nothing, even with a text given here.
        option->features |= QStyleOptionViewItem::HasDisplay;
    }

private:
    db::Query *m_trail;
    bool m_fromTo;
};

constexpr int kClientWidth = 779;
constexpr int kHeight = 660;
// Serves twice: as the fixed height of GroupBox1 and as what FormShow() takes off the window when
// that group is hidden. Both have to stay the same or a gap or a squeeze appears.
constexpr int kClassificationHeight = 72;

// The label starts empty, since retranslateUi() gives the texts. The buddy is the control that
// gets the focus when the label's shortcut key is pressed; a caption for a figure has none.
QLabel *caption(const QString &name, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A name or description beside a code: navy and bold.
QLabel *nameLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// One of the nine figures: right-aligned, bold, in a single border.
QLabel *figure(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(84);
    l->setFixedHeight(19);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

template <class W> W *named(const QString &name, QWidget *parent)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A width of 0 leaves the edit free to stretch in its layout, as DBEdit4 does; a positive width
// fixes it.
DBEdit *codeEdit(const QString &name, QWidget *parent, int width)
{
    auto *e = named<DBEdit>(name, parent);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

SpeedButton *searchButton(const QString &name, QWidget *parent)
{
    auto *b = new SpeedButton(name, parent);
    b->setText(u"..."_s);
    b->setFixedSize(22, 21);
    // navy while usable, greyed out like any other control while not
    QPalette p = b->palette();
    const QPalette standard = QApplication::palette(b);
    // Just the Disabled colours are replaced, with those of the application's palette. The active
    // and inactive ones stay as the button came with them.
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, standard.color(QPalette::Disabled, role));
    b->setPalette(p);
    return b;
}

// Base is the role that text fields paint their background with. The previous colour is not kept,
// so a caller that wants it back asks windowColour().
void setBackground(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// Asks the application's palette and not the widget's own, which setBackground() may already have
// changed. That makes it the colour to go back to.
QColor windowColour(QWidget *w)
{
    return QApplication::palette(w).color(QPalette::Base);
}

// Background for a code field the user may not change, such as the requester, or the company under
// data replication.
QColor menuColour()
{
    return QApplication::palette("QMenu").color(QPalette::Window);
}

QColor buttonFaceColour()
{
    return QApplication::palette().color(QPalette::Button);
}

// Nothing happens when the button is not on the bar, since no action then matches it.
void setToolButtonVisible(QToolBar *bar, QWidget *button, bool visible)
{
    // a toolbar shows and hides its widgets through their actions
    const auto actions = bar->actions();
    for (QAction *a : actions)
        if (bar->widgetForAction(a) == button)
            a->setVisible(visible);
}

} // namespace

// The tabs have to be added in the order general, attachments, history, because retranslateUi()
// names them by the indexes 0, 1 and 2. The panel gets a function instead of a table, so it sees
// whatever MainTable points to at the time it asks. The members taken from Anexos need it to be
// declared before them in the class: members are initialised in declaration order, whatever the
// order written here.
TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *parent,
                                                                         RequestListContext lista)
    : TF_DetailGrid2(parent),
      // without a parent until its tab takes it: its controls come after the general tab's
      // in the focus chain, as the tab order has them
      Anexos(new AttachmentsPanel([this] { return MainTable.data(); }, font())),
      Q_Anexos(Anexos->Q_Anexos), DS_Anexos(Anexos->DS_Anexos), UPD_Anexos(Anexos->UPD_Anexos),
      cxGrid5(Anexos->cxGrid5), B_AdicionaAnexo(Anexos->B_AdicionaAnexo),
      B_ExcluiAnexo(Anexos->B_ExcluiAnexo), B_VisualizaAnexo(Anexos->B_VisualizaAnexo),
      VisualizaAnexo1(Anexos->VisualizaAnexo1), m_lista(std::move(lista))
{
    setObjectName(u"F_Detalhe_Solicitacao_Compra2_Novo"_s);

    Q_Historico = new db::Query(&dataBase(), this);
    Q_Historico->setObjectName(u"Q_Historico"_s);
    Q_Historico->setSql(requestssql::Q_Historico);
    // The types are declared once here; loadHistory() gives the values. The query stays closed
    // until the history tab is opened.
    Q_Historico->param(u"ano_solicitacao"_s).setDataType(db::FieldType::Float);
    Q_Historico->param(u"numero_solicitacao"_s).setDataType(db::FieldType::Float);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    buildHeader();
    layout->addWidget(Panel1);
    lblSomenteLeitura = new QLabel(clientArea());
    lblSomenteLeitura->setObjectName(u"lblSomenteLeitura"_s);
    lblSomenteLeitura->setWordWrap(true);
    {
        QPalette p = lblSomenteLeitura->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 0));
        lblSomenteLeitura->setPalette(p);
        QFont f = lblSomenteLeitura->font();
        f.setBold(true);
        lblSomenteLeitura->setFont(f);
    }
    // Takes no room in the layout while hidden. MostraSomenteLeitura() shows it for the length of
    // one view.
    lblSomenteLeitura->hide();
    layout->addWidget(lblSomenteLeitura);
    PageControl1 = named<QTabWidget>(u"PageControl1"_s, clientArea());
    layout->addWidget(PageControl1, 1);
    buildGeneralTab();
    TabSheet2 = Anexos;
    TabSheet2->setObjectName(u"TabSheet2"_s);
    // Adding the tab also gives the panel its parent, which owns it from here on.
    PageControl1->addTab(TabSheet2, QString());
    buildHistoryTab();

    // Every bound control below shares the list's source, so what the user types goes into the
    // list's current record. The widgets have to exist by now, which is why the tabs are built
    // first.
    db::DataSource *source = m_lista.requestSource;
    // The first button stands for 1 and the second for 2, in the order retranslateUi() captions
    // them: "Estoque", then "Aplicação Direta". Novo() starts a request with 1.
    AdrockDBRadioGroup1->bind(source, u"TIPO"_s, {u"1"_s, u"2"_s});
    DBEdit1->bind(source, u"CODIGO_EMPRESA"_s);
    DBEdit8->bind(source, u"ANO_SOLICITACAO"_s);
    DBEdit7->bind(source, u"NUMERO_SOLICITACAO"_s);
    AdrockDBDateTimeEdit1->bind(source, u"DATA"_s);
    DBEdit13->bind(source, u"CODIGO_ALMOXARIFADO"_s);
    DBEdit2->bind(source, u"CODIGO_MATERIAL"_s);
    DBEdit4->bind(source, u"MATERIAL"_s);
    DBEdit6->bind(source, u"FAMILIA"_s);
    DBEdit9->bind(source, u"GRUPO"_s);
    DBEdit10->bind(source, u"UNIDADE_MEDIDA"_s);
    DBEdit3->bind(source, u"QUANTIDADE"_s);
    DBEdit5->bind(source, u"MARCA"_s);
    AdrockDBDateTimeEdit2->bind(source, u"PREVISAO_ENTREGA"_s);
    DBEdit11->bind(source, u"CODIGO_FUNCIONARIO"_s);
    edtOrdemServico->bind(source, u"SEQUENCIAL_ORDEM_SERVICO"_s);
    DBMemo1->bind(source, u"OBSERVACAO"_s);
    DBMemo2->bind(source, u"USO_INTERNO"_s);
    DBCheckBox1->bind(source, u"PRIORIDADE"_s, u"1"_s, u"0"_s);
    DBEdit14->bind(source, u"CODIGO_EMPENHO"_s);
    DBEdit12->bind(source, u"CODIGO_OBJETO_CUSTO_ORCAMENTO"_s);
    // The same check is also called by hand after a material search and before a save, because
    // neither of them needs the user to leave the field.
    DBEdit2->setOnExit([this](DBEdit &e) { DBEdit2Exit(e); });
    // some figures are of the request's date: another date, a cleared one or one put back,
    // reads them again
    connect(source, &db::DataSource::recordChanged, this, [this] {
        // Other edits raise this signal too, so the date is compared with that of the last
        // reading; otherwise each of them would query the server. maintaining() has to come before
        // the dereference, as it also tests MainTable for null. A new material is not handled here
        // but in DBEdit2Exit().
        if (isVisible() && maintaining() && StockFiguresKey::of(*MainTable).data != m_figuresDate)
            guarded([this] { AtualizaPainelEstoque(); });
    });
    // the attachments go with the request, in its save
    OnCommit = [this](bool deleting) {
        if (!deleting)
            GravaAnexos();
    };

    // Handlers such as DBEdit2Exit() throw, and Qt does not support an exception leaving a slot,
    // so each one runs inside guarded(). The handler is captured by value because this lambda's
    // argument is gone by the time of the click.
    auto click = [this](SpeedButton *b, auto handler) {
        connect(b, &QToolButton::clicked, this, [handler] { guarded([&] { handler(); }); });
    };
    click(B_SolicitacoesPendentes, [this] { B_SolicitacoesPendentesClick(); });
    click(b_Empresa, [this] { searchInto(u"CODIGO_EMPRESA"_s, requestssql::PesquisaEmpresa, 1); });
    click(B_Almoxarifado,
          [this] { searchInto(u"CODIGO_ALMOXARIFADO"_s, requestssql::PesquisaAlmoxarifado, 1); });
    // The search writes the field without the user leaving it, so the exit check is called here.
    // It also runs when nothing was chosen, and then checks the material already in the record
    // again.
    click(SpeedButton6, [this] {
        searchInto(u"CODIGO_MATERIAL"_s, requestssql::PesquisaMaterial, 1);
        DBEdit2Exit(*DBEdit2);
    });
    click(b_usuario,
          [this] { searchInto(u"CODIGO_FUNCIONARIO"_s, requestssql::PesquisaFuncionario, 1); });
    click(btnOrdemServico, [this] {
        searchInto(u"SEQUENCIAL_ORDEM_SERVICO"_s, requestssql::PesquisaOrdemServico, 1);
    });
    click(SpeedButton5,
          [this] { searchInto(u"CODIGO_EMPENHO"_s, requestssql::PesquisaEmpenho, 1); });
    click(SpeedButton4, [this] {
        searchInto(u"CODIGO_OBJETO_CUSTO_ORCAMENTO"_s, requestssql::PesquisaObjetoCusto, 1);
    });

    // the attachments grid's menu: add, delete and view; changing is done in the grid
    attachDetailMenu(cxGrid5);
    Modifica1->setVisible(false);
    Anexos->useMenu(PopupMenu2, Adiciona1, Exclui1);
    // what only shows stays usable when the window only shows
    keepInViewMode(B_SolicitacoesPendentes);
    // Pairs each code field with the button that searches for it, the search the tooltips offer
    // under F3.
    setSearchButton(DBEdit1, b_Empresa);
    setSearchButton(DBEdit13, B_Almoxarifado);
    setSearchButton(DBEdit2, SpeedButton6);
    setSearchButton(DBEdit11, b_usuario);
    setSearchButton(edtOrdemServico, btnOrdemServico);
    setSearchButton(DBEdit14, SpeedButton5);
    setSearchButton(DBEdit12, SpeedButton4);

    setFixedSize(kClientWidth, kHeight);
    // Comes last because it sets texts on widgets made by all three build methods. The class is
    // named since a virtual call in a constructor does not reach a derived class anyway.
    TF_Detalhe_Solicitacao_Compra2_Novo::retranslateUi();
}

TF_Detalhe_Solicitacao_Compra2_Novo::~TF_Detalhe_Solicitacao_Compra2_Novo()
{
    // Closed while its grid and database are still there: the child objects are destroyed after
    // this body, by the base classes.
    Q_Historico->close();
}

// ---------------------------------------------------------------- layout

void TF_Detalhe_Solicitacao_Compra2_Novo::buildHeader()
{
    Panel1 = named<QFrame>(u"Panel1"_s, clientArea());
    Panel1->setFrameShape(QFrame::StyledPanel);
    AdrockDBRadioGroup1 = named<DBRadioGroup>(u"AdrockDBRadioGroup1"_s, Panel1);
    AdrockDBRadioGroup1->setFixedWidth(230);
    // The two captions are set later through button(0) and button(1), so both items have to exist
    // from the start.
    AdrockDBRadioGroup1->setItems({QString(), QString()}, 2);
    DBEdit1 = codeEdit(u"DBEdit1"_s, Panel1, 50);
    lblEmpresa = caption(u"lblEmpresa"_s, Panel1, DBEdit1);
    b_Empresa = searchButton(u"b_Empresa"_s, Panel1);
    b_Empresa->setEnabled(false);
    Label8 = nameLabel(u"Label8"_s, Panel1);
    DBEdit8 = codeEdit(u"DBEdit8"_s, Panel1, 44);
    DBEdit7 = codeEdit(u"DBEdit7"_s, Panel1, 80);
    DBEdit8->setEnabled(false);
    DBEdit7->setEnabled(false);
    lblSolicitacao = caption(u"lblSolicitacao"_s, Panel1, DBEdit8);
    AdrockDBDateTimeEdit1 = named<DBDateEdit>(u"AdrockDBDateTimeEdit1"_s, Panel1);
    AdrockDBDateTimeEdit1->setFixedWidth(84);
    lblData = caption(u"lblData"_s, Panel1, AdrockDBDateTimeEdit1);

    // The inner layouts are made without a parent and get one when they are added to the outer
    // row. The widgets already belong to Panel1, so no layout has to take them over.
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    fields->addWidget(lblEmpresa, 0, 0);
    auto *company = new QHBoxLayout;
    company->setSpacing(2);
    company->addWidget(DBEdit1);
    company->addWidget(b_Empresa);
    company->addSpacing(4);
    company->addWidget(Label8, 1);
    fields->addLayout(company, 0, 1);
    fields->addWidget(lblSolicitacao, 1, 0);
    auto *key = new QHBoxLayout;
    key->setSpacing(2);
    key->addWidget(DBEdit8);
    key->addWidget(new QLabel(u"/"_s, Panel1));
    key->addWidget(DBEdit7);
    key->addSpacing(16);
    key->addWidget(lblData);
    key->addWidget(AdrockDBDateTimeEdit1);
    key->addStretch(1);
    fields->addLayout(key, 1, 1);
    fields->setColumnStretch(1, 1);

    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(AdrockDBRadioGroup1);
    row->addSpacing(8);
    row->addLayout(fields, 1);
}

// The order of creation counts, not just the layout: Qt moves the focus through widgets in the
// order they were made, unless told otherwise. Moving a line here can move a stop of the Tab key.
void TF_Detalhe_Solicitacao_Compra2_Novo::buildGeneralTab()
{
    TabSheet1 = named<QWidget>(u"TabSheet1"_s, PageControl1);
    PageControl1->addTab(TabSheet1, QString());
    QWidget *tab = TabSheet1;

    DBEdit13 = codeEdit(u"DBEdit13"_s, tab, 60);
    lblAlmoxarifadoCaption = caption(u"lblAlmoxarifadoCaption"_s, tab, DBEdit13);
    B_Almoxarifado = searchButton(u"B_Almoxarifado"_s, tab);
    lblAlmoxarifado = nameLabel(u"lblAlmoxarifado"_s, tab);
    DBEdit2 = codeEdit(u"DBEdit2"_s, tab, 60);
    lblMaterial = caption(u"lblMaterial"_s, tab, DBEdit2);
    SpeedButton6 = searchButton(u"SpeedButton6"_s, tab);
    DBEdit4 = codeEdit(u"DBEdit4"_s, tab, 0);
    Label16 = nameLabel(u"Label16"_s, tab);
    // nameLabel() makes it navy, but this one carries the "Material bloqueado" warning of
    // DBEdit2Exit(), so it is turned red.
    QPalette warn = Label16->palette();
    warn.setColor(QPalette::WindowText, QColor(185, 0, 0));
    Label16->setPalette(warn);
    DBEdit6 = codeEdit(u"DBEdit6"_s, tab, 0);
    lblFamilia = caption(u"lblFamilia"_s, tab, DBEdit6);
    DBEdit9 = codeEdit(u"DBEdit9"_s, tab, 0);
    lblGrupo = caption(u"lblGrupo"_s, tab, DBEdit9);
    DBEdit10 = codeEdit(u"DBEdit10"_s, tab, 110);
    lblUnidade = caption(u"lblUnidade"_s, tab, DBEdit10);
    // These four show what DBEdit2Exit() copies from the material. Disabling alone would not hold:
    // LiberaCampos(true) enables each DBEdit in the window, and read-only is then what still keeps
    // the user from typing in them.
    for (DBEdit *e : {DBEdit4, DBEdit6, DBEdit9, DBEdit10}) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }
    DBEdit3 = codeEdit(u"DBEdit3"_s, tab, 90);
    lblQtde = caption(u"lblQtde"_s, tab, DBEdit3);
    DBEdit5 = codeEdit(u"DBEdit5"_s, tab, 0);
    lblMarca = caption(u"lblMarca"_s, tab, DBEdit5);
    AdrockDBDateTimeEdit2 = named<DBDateEdit>(u"AdrockDBDateTimeEdit2"_s, tab);
    AdrockDBDateTimeEdit2->setFixedWidth(84);
    lblPrevisao = caption(u"lblPrevisao"_s, tab, AdrockDBDateTimeEdit2);
    DBEdit11 = codeEdit(u"DBEdit11"_s, tab, 60);
    DBEdit11->setEnabled(false);
    setBackground(DBEdit11, menuColour());
    lblSolicitante = caption(u"lblSolicitante"_s, tab, DBEdit11);
    b_usuario = searchButton(u"b_usuario"_s, tab);
    b_usuario->setEnabled(false);
    Label21 = nameLabel(u"Label21"_s, tab);
    edtOrdemServico = codeEdit(u"edtOrdemServico"_s, tab, 60);
    lblOrdemServico = caption(u"lblOrdemServico"_s, tab, edtOrdemServico);
    btnOrdemServico = searchButton(u"btnOrdemServico"_s, tab);
    txtOrdemServico = nameLabel(u"txtOrdemServico"_s, tab);
    DBMemo1 = named<DBMemo>(u"DBMemo1"_s, tab);
    DBMemo1->setFixedHeight(58);
    lblObservacao = caption(u"lblObservacao"_s, tab, DBMemo1);
    DBMemo2 = named<DBMemo>(u"DBMemo2"_s, tab);
    DBMemo2->setFixedHeight(40);
    lblUsoInterno = caption(u"lblUsoInterno"_s, tab, DBMemo2);
    DBCheckBox1 = named<DBCheckBox>(u"DBCheckBox1"_s, tab);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Lays out one row: the caption in column 0, the widgets side by side in column 1.
    // stretchIndex counts from 0 and names the widget that takes the spare width; in row 3 an
    // index of 2 picks DBEdit5, after DBEdit3 and lblMarca. A negative index leaves the spare
    // width empty at the right.
    auto line = [&](int row, QLabel *label, std::initializer_list<QWidget *> widgets,
                    int stretchIndex) {
        grid->addWidget(label, row, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(3);
        int i = 0;
        for (QWidget *w : widgets)
            h->addWidget(w, i++ == stretchIndex ? 1 : 0);
        if (stretchIndex < 0)
            h->addStretch(1);
        grid->addLayout(h, row, 1);
    };
    line(0, lblAlmoxarifadoCaption, {DBEdit13, B_Almoxarifado, lblAlmoxarifado}, 2);
    line(1, lblMaterial, {DBEdit2, SpeedButton6, DBEdit4, Label16}, 2);
    line(2, lblFamilia, {DBEdit6, lblGrupo, DBEdit9, lblUnidade, DBEdit10}, 0);
    line(3, lblQtde, {DBEdit3, lblMarca, DBEdit5, lblPrevisao, AdrockDBDateTimeEdit2}, 2);
    line(4, lblSolicitante, {DBEdit11, b_usuario, Label21}, 2);
    line(5, lblOrdemServico, {edtOrdemServico, btnOrdemServico, txtOrdemServico}, 2);
    grid->addWidget(lblObservacao, 6, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, 6, 1);
    grid->addWidget(lblUsoInterno, 7, 0, Qt::AlignTop);
    auto *internal = new QHBoxLayout;
    internal->addWidget(DBMemo2, 1);
    internal->addWidget(DBCheckBox1, 0, Qt::AlignTop);
    grid->addLayout(internal, 7, 1);
    grid->setColumnStretch(1, 1);

    GroupBox1 = named<QGroupBox>(u"GroupBox1"_s, tab);
    GroupBox1->setFixedHeight(kClassificationHeight);
    DBEdit14 = codeEdit(u"DBEdit14"_s, GroupBox1, 70);
    Label15 = caption(u"Label15"_s, GroupBox1, DBEdit14);
    // The caption changes between "Empenho" and "Conta Contábil" with a setting; a fixed width
    // keeps the fields beside it from moving.
    Label15->setFixedWidth(90);
    SpeedButton5 = searchButton(u"SpeedButton5"_s, GroupBox1);
    Label18 = nameLabel(u"Label18"_s, GroupBox1);
    DBEdit12 = codeEdit(u"DBEdit12"_s, GroupBox1, 70);
    lblObjetoCusto = caption(u"lblObjetoCusto"_s, GroupBox1, DBEdit12);
    SpeedButton4 = searchButton(u"SpeedButton4"_s, GroupBox1);
    Label17 = nameLabel(u"Label17"_s, GroupBox1);
    auto *classification = new QGridLayout(GroupBox1);
    classification->setContentsMargins(6, 2, 6, 4);
    classification->setVerticalSpacing(3);
    classification->addWidget(Label15, 0, 0);
    classification->addWidget(DBEdit14, 0, 1);
    classification->addWidget(SpeedButton5, 0, 2);
    classification->addWidget(Label18, 0, 3);
    classification->addWidget(lblObjetoCusto, 1, 0);
    classification->addWidget(DBEdit12, 1, 1);
    classification->addWidget(SpeedButton4, 1, 2);
    classification->addWidget(Label17, 1, 3);
    classification->setColumnStretch(3, 1);

    // The figures, three to a group in the order of StockFigures::values(). Their groups are
    // not disabled as in the ERP's window: here a disabled group greys out every figure in it.
    stEstoqueInicial = figure(u"stEstoqueInicial"_s, tab);
    stEstoqueMinimo = figure(u"stEstoqueMinimo"_s, tab);
    stEstoqueMaximo = figure(u"stEstoqueMaximo"_s, tab);
    stConsumoAtual = figure(u"stConsumoAtual"_s, tab);
    stConsumoAnterior = figure(u"stConsumoAnterior"_s, tab);
    stConsumoTrimestral = figure(u"stConsumoTrimestral"_s, tab);
    stSolicitacoesPendentes = figure(u"stSolicitacoesPendentes"_s, tab);
    stOrdensPendentes = figure(u"stOrdensPendentes"_s, tab);
    stPrecoUltimaCompra = figure(u"stPrecoUltimaCompra"_s, tab);
    B_SolicitacoesPendentes = searchButton(u"B_SolicitacoesPendentes"_s, tab);
    // Stays hidden until showFigures() finds a pending quantity other than zero.
    B_SolicitacoesPendentes->hide();

    // This figure shares its grid cell with a button, so both go into a holder. The list below
    // follows figureLabels() and swaps the label for the holder, which keeps every position the
    // same.
    auto *pending = new QWidget(tab);
    auto *pendingRow = new QHBoxLayout(pending);
    pendingRow->setContentsMargins(0, 0, 0, 0);
    pendingRow->setSpacing(2);
    pendingRow->addWidget(stSolicitacoesPendentes, 1);
    pendingRow->addWidget(B_SolicitacoesPendentes);
    QList<QWidget *> values;
    for (QLabel *l : figureLabels())
        values << (l == stSolicitacoesPendentes ? pending : l);
    // The texts of names() are given to these captions by position in retranslateUi(), so the
    // order has to match and there can be no more captions than names.
    for (const QString &name :
         {u"lblEstoqueAtual"_s, u"lblEstoqueMinimo"_s, u"lblEstoqueMaximo"_s, u"lblConsumoAtual"_s,
          u"lblConsumoAnterior"_s, u"lblConsumoMedio"_s, u"lblSolicitacoesPendentes"_s,
          u"lblOrdensPendentes"_s, u"lblPrecoUltimaCompra"_s})
        m_figureNames << caption(name, tab);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(6);
    // `first` is the position of the group's first figure in the common order: the second group
    // starts at 3 and takes 3, 4 and 5, the third starts at 6 and takes 6, 7 and 8.
    const auto group = [&](const QString &name, int first) {
        auto *g = named<QGroupBox>(name, tab);
        auto *f = new QGridLayout(g);
        f->setContentsMargins(6, 2, 6, 4);
        f->setVerticalSpacing(2);
        for (int r = 0; r < StockFigureTexts::kPerGroup; ++r) {
            f->addWidget(m_figureNames.at(first + r), r, 0);
            f->addWidget(values.at(first + r), r, 1);
        }
        figures->addWidget(g, 1);
        return g;
    };
    GrupoEstoque = group(u"GrupoEstoque"_s, 0);
    GrupoConsumo = group(u"GrupoConsumo"_s, StockFigureTexts::kPerGroup);
    GroupBox2 = group(u"GroupBox2"_s, 2 * StockFigureTexts::kPerGroup);

    auto *v = new QVBoxLayout(tab);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(5);
    v->addLayout(grid);
    v->addWidget(GroupBox1);
    v->addLayout(figures);
    v->addStretch(1);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::buildHistoryTab()
{
    TabSheet3 = named<QWidget>(u"TabSheet3"_s, PageControl1);
    PageControl1->addTab(TabSheet3, QString());
    cxGridHistorico = named<CxGrid>(u"cxGridHistorico"_s, TabSheet3);
    cxGridHistorico->setQuery(Q_Historico);
    // a long comment shows whole in a tooltip
    cxGridHistorico->fitColumnsToContents(360);
    // Columns 2 and 3 are ACAO and DE_PARA in the setColumns() call of retranslateUi(). A column
    // put before them there means changing these two numbers as well.
    cxGridHistorico->setItemDelegateForColumn(2,
                                              new TrailWords(Q_Historico, false, cxGridHistorico));
    cxGridHistorico->setItemDelegateForColumn(3,
                                              new TrailWords(Q_Historico, true, cxGridHistorico));
    auto *h = new QHBoxLayout(TabSheet3);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(cxGridHistorico, 1);
    // read once the user looks at it: most views never do
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet3 && !Q_Historico->isActive())
            guarded([this] { loadHistory(); });
    });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::loadHistory()
{
    const BusyCursor busy;
    db::Query &record = table();
    const auto code = [&record](const QString &name) { return record.fieldByName(name).asFloat(); };
    // Closed before the parameters change, so that open() reads with the new key instead of
    // keeping the rows of the earlier one. A request without a key yet asks with 0 for both.
    Q_Historico->close();
    Q_Historico->param(u"ano_solicitacao"_s).setAsFloat(code(u"ANO_SOLICITACAO"_s));
    Q_Historico->param(u"numero_solicitacao"_s).setAsFloat(code(u"NUMERO_SOLICITACAO"_s));
    Q_Historico->open();
}

// Sets texts on widgets that already exist, so it can run again for another language. The names
// and figures of the current record are not touched; those come from FormShow().
void TF_Detalhe_Solicitacao_Compra2_Novo::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhe Solicitação de Compra"));
    AdrockDBRadioGroup1->setTitle(tr("Tipo Solicitação"));
    AdrockDBRadioGroup1->button(0)->setText(tr("Estoque"));
    AdrockDBRadioGroup1->button(1)->setText(tr("Aplicação Direta"));
    lblEmpresa->setText(tr("Empresa"));
    lblSolicitacao->setText(tr("Solicitação"));
    lblData->setText(tr("Data"));
    PageControl1->setTabText(0, tr("Geral"));
    PageControl1->setTabText(1, tr("Anexos"));
    PageControl1->setTabText(2, tr("&Histórico"));
    // ACAO and DE_PARA are worded by the delegates set in buildHistoryTab(). For DE_PARA the text
    // is put together from the row's action code and its four before and after columns.
    cxGridHistorico->setColumns({
        {u"MOMENTO"_s, tr("Quando"), 125},
        {u"USUARIO"_s, tr("Quem"), 170},
        {u"ACAO"_s, tr("Ação"), 95},
        {u"DE_PARA"_s, tr("De → para"), 170},
        {u"COMENTARIO"_s, tr("Comentário"), 240},
    });
    cxGridHistorico->setEmptyText(tr("Nenhuma decisão registrada para esta solicitação"));
    lblAlmoxarifadoCaption->setText(tr("Almoxarifado"));
    lblMaterial->setText(tr("Material"));
    lblFamilia->setText(tr("Familia"));
    lblGrupo->setText(tr("Grupo"));
    lblUnidade->setText(tr("Unidade"));
    lblQtde->setText(tr("Qtde"));
    lblMarca->setText(tr("Marca"));
    lblPrevisao->setText(tr("Prev. Entrega"));
    lblSolicitante->setText(tr("Solicitante"));
    lblOrdemServico->setText(tr("Ordem Serviço"));
    lblObservacao->setText(tr("Observação"));
    lblUsoInterno->setText(tr("Uso Interno"));
    DBCheckBox1->setText(tr("Prioridade Compra?"));
    GroupBox1->setTitle(tr("Classificação Consumo"));
    // Uses the setting as last read, so that a change of language keeps the right caption.
    // FormShow() sets it again after reading the setting.
    Label15->setText(plano_contas_unificado == 1 ? tr("Conta Contábil") : tr("Empenho"));
    lblObjetoCusto->setText(tr("Objeto Custo"));
    const QStringList headings = StockFigureTexts::headings();
    GrupoEstoque->setTitle(headings.at(0));
    GrupoConsumo->setTitle(headings.at(1));
    GroupBox2->setTitle(headings.at(2));
    const QStringList names = StockFigureTexts::names();
    for (int i = 0; i < m_figureNames.size(); ++i)
        m_figureNames.at(i)->setText(names.at(i));
    B_SolicitacoesPendentes->setToolTip(tr("Solicitações pendentes do material"));
    for (SpeedButton *b : {b_Empresa, B_Almoxarifado, SpeedButton6, b_usuario, btnOrdemServico,
                           SpeedButton5, SpeedButton4})
        b->setToolTip(tr("Pesquisa (F3)"));
    Anexos->retranslateUi();
}

// ---------------------------------------------------------------- show and close

void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow()
{
    const BusyCursor busy;
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow();
    // The window is used again and may have been closed on another tab. The height set further
    // down depends on this too, since GroupBox1 counts as visible just while its tab is in front.
    PageControl1->setCurrentWidget(TabSheet1);

    const QVariant dataSolicitacao = ValorConfiguracao(u"DATA_SOLICITACAO_COMPRA"_s);
    // A setting of 0 locks the date. A missing one must not, although it would convert to 0 as
    // well, hence the separate null test.
    const bool dataFixa = !dataSolicitacao.isNull() && dataSolicitacao.toDouble() == 0;
    AdrockDBDateTimeEdit1->setReadOnly(dataFixa);
    setBackground(AdrockDBDateTimeEdit1,
                  dataFixa ? QColor(192, 192, 192) : windowColour(AdrockDBDateTimeEdit1));

    db::Query &record = table();
    auto code = [&record](const QString &field) { return record.fieldByName(field).asFloat(); };
    // A code of 0, which is also how a null one reads, means there is nothing to look up. The
    // empty text then wipes the name left by the request shown before.
    auto lookup = [](double key, const QString &tableName, const QString &column,
                     const QString &keyColumn) {
        return key != 0 ? BuscaValor(tableName, column, keyColumn, key).toString() : QString();
    };
    Label8->setText(lookup(code(u"CODIGO_EMPRESA"_s), u"TALIX_FIS.EMPRESA"_s, u"Razao_social"_s,
                           u"Codigo_Empresa"_s));
    Label17->setText(lookup(code(u"CODIGO_OBJETO_CUSTO_ORCAMENTO"_s), u"TALIX_GER.OBJETO_CUSTO"_s,
                            u"descricao"_s, u"codigo_objeto_custo"_s));
    Label18->setText(lookup(code(u"CODIGO_EMPENHO"_s), u"TALIX_GER.EMPENHO"_s, u"descricao"_s,
                            u"codigo_empenho"_s));
    Label21->setText(lookup(code(u"CODIGO_FUNCIONARIO"_s), u"TALIX_RH.FUNCIONARIO"_s, u"nome"_s,
                            u"codigo_funcionario"_s));
    // The description comes with the record itself, so no lookup is made.
    txtOrdemServico->setText(code(u"SEQUENCIAL_ORDEM_SERVICO"_s) != 0
                                 ? record.fieldByName(u"DESCRICAO_ORDEM_SERVICO"_s).asString()
                                 : QString());

    // The service order is shown but not changed here. The button has to go off with the field, as
    // its search would otherwise still write the code.
    edtOrdemServico->setEnabled(false);
    btnOrdemServico->setEnabled(false);
    setBackground(edtOrdemServico, buttonFaceColour());

    // Tests the text and not the number, unlike the lookups above: a warehouse with code 0 is
    // looked up, and just an empty one gives an empty name.
    lblAlmoxarifado->setText(!record.fieldByName(u"CODIGO_ALMOXARIFADO"_s).asString().isEmpty()
                                 ? BuscaValor(u"TALIX_MAT.V_ALMOXARIFADO"_s, u"NOME"_s,
                                              u"CODIGO_ALMOXARIFADO"_s, DBEdit13->text())
                                       .toString()
                                 : QString());

    // the type is chosen when the request is made; set both ways, since a view mode gives
    // back the state it found
    AdrockDBRadioGroup1->setEnabled(m_lista.entryMode && m_lista.entryMode() == u"N"_s);

    // Besides filling the labels, this notes the request's date, with which the handler for record
    // changes compares later ones.
    AtualizaPainelEstoque();

    // A null priority reads as 0 and leaves the box unticked, like every value other than 1.
    DBCheckBox1->setChecked(code(u"PRIORIDADE"_s) == 1);

    const bool replicacao = ValorConfiguracao(u"utiliza_replicacao_dados"_s).toDouble() == 1;
    // Set in both directions, as the window may have been shown before under the other setting.
    // With replication on, the company is fixed and takes the menu's grey as its background.
    DBEdit1->setEnabled(!replicacao);
    setBackground(DBEdit1, replicacao ? menuColour() : windowColour(DBEdit1));

    // an empty setting counts as 0
    plano_contas_unificado = qRound(ValorConfiguracao(u"plano_contas_unificado"_s).toDouble());
    // With the unified plan the group is hidden for a stock request, item 0, and shown for direct
    // use, item 1. Otherwise it is shown for both types and its first field is called "Empenho".
    if (plano_contas_unificado == 1) {
        Label15->setText(tr("Conta Contábil"));
        GroupBox1->setVisible(AdrockDBRadioGroup1->itemIndex() != 0);
    } else {
        Label15->setText(tr("Empenho"));
        GroupBox1->setVisible(true);
    }
    // The window gives up exactly the height of the hidden group: 660 with it, 660 - 72 = 588
    // without.
    setFixedHeight(GroupBox1->isVisible() ? kHeight : kHeight - kClassificationHeight);

    // the requester is the user's own employee record, the key the server's
    if (maintaining()) {
        DBEdit11->setEnabled(false);
        b_usuario->setEnabled(false);
    }
    DBEdit8->setEnabled(false);
    DBEdit7->setEnabled(false);

    Anexos->load(record);
    Q_Historico->close(); // read again for this record when its tab is shown
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::FormClose()
{
    // a description being typed counts as a change to save or discard
    Anexos->postTyped();
    const bool mayClose = TF_DetailGrid2::FormClose();
    // The window stays open with the same request, so its labels and enabled states have to be
    // left as they are.
    if (!mayClose)
        return false;
    // None of these is bound to the record. FormShow() sets the other three again but not Label16,
    // so without this a blocked material warning would still stand beside the next request.
    Label16->clear();
    Label17->clear();
    Label18->clear();
    Label21->clear();
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    // Gives back what a read-only view or a locked record switched off. The next FormShow() then
    // takes away again what that request does not allow.
    LiberaCampos(true);
    return mayClose;
}

// Goes by the class of the control and not by a list of names, so a new DBEdit or search button is
// covered without a change here. The search goes down through all levels, which takes in the tabs
// and the attachments panel.
void TF_Detalhe_Solicitacao_Compra2_Novo::LiberaCampos(bool Liberar)
{
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        const bool dataControl = qobject_cast<DBEdit *>(w) || qobject_cast<DBMemo *>(w) ||
                                 qobject_cast<DBCheckBox *>(w) || qobject_cast<DBRadioGroup *>(w);
        // Viewing an attachment changes nothing, so that button keeps its state even when the
        // fields are locked.
        const bool speedButton =
            qobject_cast<SpeedButton *>(w) && w->objectName() != u"B_VisualizaAnexo"_s;
        if (dataControl || speedButton)
            w->setEnabled(Liberar);
    }
    // Leaving the window and starting a new request stay possible for both values of Liberar.
    B_Sair->setEnabled(true);
    B_Novo->setEnabled(true);
    // the key is the server's
    DBEdit8->setEnabled(false);
    DBEdit7->setEnabled(false);
}

// ---------------------------------------------------------------- figures

QList<QLabel *> TF_Detalhe_Solicitacao_Compra2_Novo::figureLabels() const
{
    // showFigures() pairs these labels with the values by position. Two labels swapped here would
    // each show the other's number under the wrong caption, with no error.
    return {stEstoqueInicial,        stEstoqueMinimo,   stEstoqueMaximo,
            stConsumoAtual,          stConsumoAnterior, stConsumoTrimestral,
            stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
}

QStringList TF_Detalhe_Solicitacao_Compra2_Novo::figureTexts() const
{
    QStringList out;
    // Taken from the labels, so this is what the user sees: nine empty texts until the figures are
    // first shown.
    for (const QLabel *l : figureLabels())
        out << l->text();
    return out;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaPainelEstoque()
{
    const StockFiguresKey key = StockFiguresKey::of(table());
    // Noted before the reading. If the server fails, the date already counts as tried, and further
    // edits of the record do not repeat the failing query each time.
    m_figuresDate = key.data;
    showFigures(readStockFigures(key));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::showFigures(const StockFigures &figures)
{
    const QStringList texts = figures.formatted();
    const QList<QLabel *> labels = figureLabels();
    // value(i) gives an empty text for a position that is missing, where at(i) would stop the
    // program.
    for (int i = 0; i < labels.size(); ++i)
        labels.at(i)->setText(texts.value(i));
    // Has to follow the loop, because the decision is taken from the text the label has just been
    // given.
    B_SolicitacoesPendentes->setVisible(
        pendingRequestsButtonVisible(stSolicitacoesPendentes->text()));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick()
{
    const StockFiguresKey key = StockFiguresKey::of(table());
    db::Query q(&dataBase());
    q.setSql(requestssql::SolicitacoesPendentes);
    // There is no early return here as in readStockFigures(): a request without a material asks
    // with code 0.
    q.param(u"codigo_material"_s).setAsFloat(key.material.value_or(0));
    q.param(u"codigo_empresa"_s).setAsFloat(key.empresa);
    q.param(u"codigo_almoxarifado"_s).setAsFloat(key.almoxarifado);
    q.param(u"data_solicitacao"_s).setAsDate(key.data);
    q.param(u"ano_solicitacao"_s).setAsFloat(key.ano);
    q.param(u"numero_solicitacao"_s).setAsFloat(key.numero);
    QStringList lines;
    {
        // The block ends the busy cursor before the message below opens; otherwise the user would
        // have to answer it under a waiting cursor.
        const BusyCursor busy;
        q.open();
        // The columns are read by position: year, number, date, quantity and approval state. A
        // quantity of 1234.5 with state P ends the line in "1.234,50 (aguardando aprovação)" under
        // Brazilian separators; a state other than P reads "aprovada". All the values go into one
        // arg() call, so a percent sign inside one of them is not taken for a placeholder.
        for (; !q.eof(); q.next())
            lines << tr("%1/%2 de %3: %4 (%5)")
                         .arg(q.field(0).asString(), q.field(1).asString(),
                              q.field(2).asDate().toString(u"dd/MM/yyyy"_s),
                              db::formatFloat(u"###,##0.00"_s, q.field(3).asFloat()),
                              q.field(4).asString() == u"P"_s ? tr("aguardando aprovação")
                                                              : tr("aprovada"));
    }
    // The list can be empty although the button was there: the figure was read earlier, and the
    // requests may have changed since.
    prompts::message(lines.isEmpty() ? tr("Não há outras solicitações pendentes deste material.")
                                     : tr("Solicitações pendentes deste material:") + u"\n\n"_s +
                                           lines.join(u'\n'),
                     prompts::Icon::Information);
}

// ---------------------------------------------------------------- attachments

void TF_Detalhe_Solicitacao_Compra2_Novo::B_VisualizaAnexoClick()
{
    // The attachment commands just pass on to the panel. It keeps the changes until the request is
    // saved or the user cancels.
    Anexos->view();
}

qint64 TF_Detalhe_Solicitacao_Compra2_Novo::tamanhoMaximoAnexo()
{
    return AttachmentsPanel::maxFileSize();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AdicionaAnexoClick()
{
    Anexos->add();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_ExcluiAnexoClick()
{
    Anexos->remove();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::GravaAnexos()
{
    // Writing does not end the panel's pending changes: Grava() calls saved() for that once the
    // whole save has returned, so a save that fails later can still be tried again.
    Anexos->save(table());
}

bool TF_Detalhe_Solicitacao_Compra2_Novo::HaAlteracoes() const
{
    // Answers for the attachments alone; edits of the request's own fields are not looked at here.
    return Anexos->hasChanges();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Cancela()
{
    // The record goes first. If cancelling it throws, the attachments keep their pending changes
    // and the two still belong together.
    TF_DetailGrid2::Cancela();
    Anexos->cancel();
}

// ---------------------------------------------------------------- searches and validation

void TF_Detalhe_Solicitacao_Compra2_Novo::searchInto(const QString &field, const QString &sql,
                                                     int resultColumn)
{
    // A field takes a value just while the record is being edited or inserted, so in a plain view
    // the search does not even open.
    db::Query &record = table();
    if (record.state() != db::DataSetState::Edit && record.state() != db::DataSetState::Insert)
        return;
    if (!F_PesquisaGlobal2)
        throw WindowUnavailableError(tr("A janela de pesquisa não está disponível."));
    // the searches name their columns alike; the user reads these instead
    F_PesquisaGlobal2->setColumnTitles({{u"CODIGO"_s, tr("Código")},
                                        {u"NOME"_s, tr("Nome")},
                                        {u"DESCRICAO"_s, tr("Descrição")},
                                        {u"UNIDADE"_s, tr("Unidade")},
                                        {u"EMPRESA"_s, tr("Empresa")},
                                        {u"NUMERO"_s, tr("Número")}});
    const QVariant chosen = F_PesquisaGlobal2->Open(sql, resultColumn, 2, 1, pgStyle::pgWordSearch);
    // A search that ends without a result leaves the code already in the record as it was, instead
    // of emptying it.
    if (chosen.isValid() && !chosen.isNull())
        record.fieldByName(field).setValue(chosen);
}

// Checks the material in the record and copies its name, unit, family and group beside it. A
// blocked, unknown or inactive material is reported and ends in Abort, which also stops a save
// that came through ValidaRegistro(). The copies are made after all the checks, so a refused code
// leaves the columns of the earlier material in place.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit(DBEdit &)
{
    db::Query &record = table();
    if (record.state() != db::DataSetState::Edit && record.state() != db::DataSetState::Insert)
        return; // nothing was entered
    Label16->clear();
    db::Field &material = record.fieldByName(u"CODIGO_MATERIAL"_s);
    // An empty code is accepted while the user is still filling in the request; ValidaRegistro()
    // refuses it when saving.
    if (material.isNull())
        return;
    // The list may come without this check, and then no material counts as blocked. It is asked
    // before the server, so a blocked material costs no query.
    if (m_lista.isMaterialBlocked && m_lista.isMaterialBlocked(material.asFloat())) {
        Label16->setText(tr("Material bloqueado"));
        prompts::message(tr("O material %1 está bloqueado para compras.").arg(material.asString()),
                         prompts::Icon::Warning);
        throw Abort();
    }
    // its name, unit, family and group, as the list shows them
    db::Query q(&dataBase());
    q.setSql(requestssql::DadosMaterial);
    q.param(u"codigo_material"_s).setAsFloat(material.asFloat());
    q.open();
    // The empty result has to be tested first, as there is no row to read ATIVO from. A null ATIVO
    // reads as 0 and counts as inactive.
    if (q.isEmpty() || q.fieldByName(u"ATIVO"_s).asFloat() != 1) {
        prompts::message(q.isEmpty() ? tr("Não há material de código %1.").arg(material.asString())
                                     : tr("O material %1 está inativo.").arg(material.asString()),
                         prompts::Icon::Warning);
        // When saving, the user may be on another tab, and a field on a hidden tab cannot show the
        // focus. The tab therefore comes to the front first.
        PageControl1->setCurrentWidget(TabSheet1);
        DBEdit2->setFocus(Qt::OtherFocusReason);
        throw Abort();
    }
    // The record received just the code from the user or the search. The unit's code matters
    // beyond display: ValidaRegistro() refuses a request without it.
    record.fieldByName(u"MATERIAL"_s).setValue(q.fieldByName(u"NOME"_s).value());
    record.fieldByName(u"CODIGO_UNIDADE_MEDIDA"_s)
        .setValue(q.fieldByName(u"CODIGO_UNIDADE_MEDIDA"_s).value());
    record.fieldByName(u"UNIDADE_MEDIDA"_s).setValue(q.fieldByName(u"UNIDADE"_s).value());
    record.fieldByName(u"FAMILIA"_s).setValue(q.fieldByName(u"FAMILIA"_s).value());
    record.fieldByName(u"GRUPO"_s).setValue(q.fieldByName(u"GRUPO"_s).value());
    AtualizaPainelEstoque(); // the figures of the material chosen
}

// ---------------------------------------------------------------- the requester's maintenance

bool TF_Detalhe_Solicitacao_Compra2_Novo::maintaining() const
{
    // The null test comes first, so callers may ask before any table is set and get false.
    return MainTable && (MainTable->state() == db::DataSetState::Edit ||
                         MainTable->state() == db::DataSetState::Insert);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Novo()
{
    // The base call comes first because it starts the new record that the defaults below are
    // written into.
    TF_DetailGrid2::Novo();
    // Forgets a key taken for an earlier request, since Grava() goes by this flag when a save
    // fails.
    m_chaveAtribuida = false;
    db::Query &record = table();
    const double empresa = EmpresaAtual();
    auto set = [&record](const QString &field, const QVariant &value) {
        record.fieldByName(field).setValue(value);
    };
    // waits for approval; the usual kind of request
    set(u"CODIGO_EMPRESA"_s, empresa);
    set(u"DATA"_s, DataServidor());
    set(u"APROVADO"_s, u"P"_s);
    set(u"PRIORIDADE"_s, 0.0);
    set(u"TIPO"_s, 1.0);
    set(u"FORMA"_s, 1.0);
    set(u"ORDEM_COMPRA"_s, 0.0);
    // A user without an employee record can still fill in the request; the requester then stays
    // empty and ValidaRegistro() refuses it on saving. Column 0 is the code and column 1 the name.
    db::Query funcionario(&dataBase());
    funcionario.setSql(requestssql::FuncionarioDoUsuario);
    funcionario.param(u"empresa"_s).setAsFloat(empresa);
    funcionario.open();
    if (!funcionario.isEmpty()) {
        set(u"CODIGO_FUNCIONARIO"_s, funcionario.field(0).value());
        set(u"SOLICITANTE"_s, funcionario.field(1).value());
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::ValidaRegistro()
{
    // A record that is not being edited has nothing new to check, and must not be given a key.
    if (!maintaining())
        return;
    db::Query &record = table();
    // Does not return: it reports the problem, brings the field into view and throws. The checks
    // after a call can therefore rely on the value being there.
    auto missing = [this](const QString &text, QWidget *field) {
        prompts::message(text, prompts::Icon::Warning);
        PageControl1->setCurrentWidget(TabSheet1);
        if (field)
            field->setFocus(Qt::OtherFocusReason);
        throw Abort();
    };
    // Has to come before DBEdit2Exit(), which returns without complaint when there is no material.
    if (record.fieldByName(u"CODIGO_MATERIAL"_s).isNull())
        missing(tr("Informe o material da solicitação."), DBEdit2);
    DBEdit2Exit(*DBEdit2); // blocked or inactive since it was chosen
    const db::Field &quantidade = record.fieldByName(u"QUANTIDADE"_s);
    // Null, zero and negative quantities are all refused; a fraction such as 0.5 passes.
    if (quantidade.isNull() || quantidade.asFloat() <= 0)
        missing(tr("Informe a quantidade, maior que zero."), DBEdit3);
    // Tested after DBEdit2Exit(), which has just copied the unit from the material. An empty one
    // here means the material itself has none, so typing it again would not help.
    if (record.fieldByName(u"CODIGO_UNIDADE_MEDIDA"_s).isNull())
        missing(tr("O material não tem unidade de medida: escolha outro material ou peça o "
                   "cadastro da unidade."),
                DBEdit2);
    // No field is given to focus, because the requester is disabled while a request is being
    // edited.
    if (record.fieldByName(u"CODIGO_FUNCIONARIO"_s).isNull())
        missing(tr("Seu usuário não está ligado a um funcionário ativo: a solicitação não teria "
                   "quem a aprove. Peça o cadastro ao departamento pessoal."),
                nullptr);
    // Comes last, so that no key is asked for a request that is refused. A request that already
    // has its year keeps the key it was saved with.
    if (record.fieldByName(u"ANO_SOLICITACAO"_s).isNull())
        AtribuiChave();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::AtribuiChave()
{
    db::Query q(&dataBase());
    q.setSql(requestssql::NovaChaveSolicitacao);
    // The query has to give one row holding the id, the year and the number; all three come from
    // the same reading and so belong together.
    q.open();
    db::Query &record = table();
    record.fieldByName(u"ID_SOLICITACAO_COMPRA"_s).setValue(q.fieldByName(u"ID"_s).value());
    record.fieldByName(u"ANO_SOLICITACAO"_s).setValue(q.fieldByName(u"ANO"_s).value());
    record.fieldByName(u"NUMERO_SOLICITACAO"_s).setValue(q.fieldByName(u"NUMERO"_s).value());
    // Marks the key as given during this save, so that Grava() can tell whether there is one to
    // take back.
    m_chaveAtribuida = true;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::LimpaChave()
{
    db::Query &record = table();
    // Called while an error is being handled, when the record may no longer be open for editing.
    // Its fields cannot be set then, and the key stays.
    if (record.state() != db::DataSetState::Edit && record.state() != db::DataSetState::Insert)
        return;
    // The three parts are emptied together. An empty ANO_SOLICITACAO is also what makes the next
    // ValidaRegistro() ask for a fresh key and the next Grava() treat the request as new.
    for (const QString &field :
         {u"ID_SOLICITACAO_COMPRA"_s, u"ANO_SOLICITACAO"_s, u"NUMERO_SOLICITACAO"_s})
        record.fieldByName(field).setValue(QVariant());
    m_chaveAtribuida = false;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::Grava()
{
    // Has to be found out before the save, which fills in the year; afterwards a new request looks
    // the same as an existing one.
    const bool nova = maintaining() && table().fieldByName(u"ANO_SOLICITACAO"_s).isNull();
    try {
        TF_DetailGrid2::Grava();
    } catch (...) {
        // a key given to a request that was not written is not shown as its own
        if (nova && m_chaveAtribuida)
            LimpaChave();
        // Passes the same exception on, Abort included, so the caller still learns that nothing
        // was saved.
        throw;
    }
    // Reached just when the base save returned normally. Until then the panel has to go on
    // treating its changes as pending.
    Anexos->saved();
    if (nova) {
        m_chaveAtribuida = false;
        // Read after the save, because the number shown to the user was given during it.
        const db::Query &record = table();
        prompts::message(tr("Solicitação %1/%2 gravada: aguarda aprovação.")
                             .arg(record.fieldByName(u"ANO_SOLICITACAO"_s).asString(),
                                  record.fieldByName(u"NUMERO_SOLICITACAO"_s).asString()),
                         prompts::Icon::Information);
    }
}

// Finds out why a write was not accepted by reading the request again and comparing it with the
// one that was opened. There are three answers: the request is gone, it is unchanged and so an
// attachment was in conflict, or it has changed, and the text then tells its present state.
QString TF_Detalhe_Solicitacao_Compra2_Novo::RegistroNaoGravado(bool deleting) const
{
    const QString nada = deleting ? tr("Nada foi excluído.")
                                  : tr("Nada foi gravado; o que você digitou continua na janela.");
    if (!MainTable)
        return TF_DetailGrid2::RegistroNaoGravado(deleting);
    const db::Query &record = *MainTable;
    // The old values are those the record was opened with, which is the key the server knows it
    // by, whatever has been set in the fields since.
    const QVariant ano = record.fieldByName(u"ANO_SOLICITACAO"_s).oldValue();
    const QVariant numero = record.fieldByName(u"NUMERO_SOLICITACAO"_s).oldValue();
    const QString chave = ano.toString() + u'/' + numero.toString();
    db::Query q(&dataBase());
    q.setSql(requestssql::SituacaoAtual);
    q.param(u"ano"_s).setAsFloat(ano.toDouble());
    q.param(u"numero"_s).setAsFloat(numero.toDouble());
    q.open();
    // Tested before the state is taken from the query, since a deleted request has no row to take
    // it from.
    if (q.isEmpty())
        return tr("A solicitação %1 foi excluída por outro usuário depois que você a abriu. %2")
            .arg(chave, nada);
    const RequestState agora = RequestState::of(q);
    // Compares the server's state with the one at opening, not with the user's edits. If they are
    // equal, the request was not what stood in the way, which leaves the attachments written in
    // the same save.
    if (agora == RequestState::originalOf(record))
        return tr("Um anexo da solicitação %1 foi alterado ou excluído por outro usuário depois "
                  "que você a abriu. %2")
            .arg(chave, nada);
    return tr("A solicitação %1 mudou depois que você a abriu: %2. %3")
        .arg(chave, agora.texto(), nada);
}

void TF_Detalhe_Solicitacao_Compra2_Novo::MostraSomenteLeitura(db::Query *query,
                                                               const QString &motivo)
{
    lblSomenteLeitura->setText(motivo);
    lblSomenteLeitura->show();
    // Set up before the view opens, so the notice is also removed when opening it throws. It
    // relies on ConsultaRegistro() returning when the view is over; returning earlier would take
    // the notice away while the user is still reading.
    const auto hide = qScopeGuard([this] {
        lblSomenteLeitura->hide();
        lblSomenteLeitura->clear();
    });
    ConsultaRegistro(query);
}

// ---------------------------------------------------------------- the read-only view

void TF_Detalhe_Solicitacao_Compra2_Novo::prepareReadOnlyView()
{
    // Everything is switched off first, and what the user may still use is then given back one by
    // one. In the other order this call would switch those off again.
    HabilitaControles(this, false);
    setToolButtonVisible(ToolBar1, B_Novo, false);
    setToolButtonVisible(ToolBar1, B_Grava, false);
    B_Sair->setEnabled(true);
    // The two notes stay enabled so that a long text can be scrolled and copied; being read-only,
    // set below, is what keeps them from being changed.
    DBMemo1->setEnabled(true);
    DBMemo2->setEnabled(true);
    AdrockDBRadioGroup1->setEnabled(true);
    B_Grava->setEnabled(false);
    DBCheckBox1->setEnabled(false);
    // the trail is read-only anyway: scrolled and its long comments shown whole
    cxGridHistorico->setEnabled(true);
    Anexos->makeViewOnly();
    DBMemo1->setReadOnly(true);
    DBMemo2->setReadOnly(true);
    // The group stays enabled so that the chosen type is not greyed out. Its buttons ignore the
    // mouse and take no focus, so neither a click nor the keyboard can change it.
    for (int i = 0; i < AdrockDBRadioGroup1->count(); ++i) {
        AdrockDBRadioGroup1->button(i)->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        AdrockDBRadioGroup1->button(i)->setFocusPolicy(Qt::NoFocus);
    }
    // the commands are gone from the keys too, not only from the hidden buttons
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    Adiciona1->setEnabled(false);
    Exclui1->setEnabled(false);
    // A view has no field to begin typing in, so none is named for the first focus.
    FirstTabField = nullptr;
}

} // namespace talix
