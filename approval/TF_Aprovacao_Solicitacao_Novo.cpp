#include "approval/TF_Aprovacao_Solicitacao_Novo.h"

#include "approval/ApprovalSql.h"
#include "approval/DecisionBatch.h"
#include "approval/RequestView.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/Helpers.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/Abort.h"
#include "framework/BusyCursor.h"
#include "framework/ModuleApplication.h"
#include "framework/PesquisaGlobal.h"
#include "framework/Prompts.h"
#include "framework/TitleOrdering.h"
#include "framework/Widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

TF_Aprovacao_Solicitacao_Novo *F_Aprovacao_Solicitacao_Novo = nullptr;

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

} // namespace

TF_Aprovacao_Solicitacao_Novo::TF_Aprovacao_Solicitacao_Novo(QWidget *parent)
    : TF_Single_Form(parent)
{
    setObjectName(u"F_Aprovacao_Solicitacao_Novo"_s);

    addToolDivider();
    b_detalhe = addToolButton(u"b_detalhe"_s, QString(), 80, 26);

    Detalhes1 = new QAction(this);
    Detalhes1->setObjectName(u"Detalhes1"_s);
    Detalhes1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Detalhes1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addSeparator();
    PopupMenu3->addAction(Detalhes1);
    addAction(Detalhes1);

    Q_Empresa = new db::Query(&dataBase(), this);
    Q_Empresa->setObjectName(u"Q_Empresa"_s);
    Q_Empresa->setSql(approvalsql::Q_Empresa);
    Q_Aguardando = new db::Query(&dataBase(), this);
    Q_Aguardando->setObjectName(u"Q_Aguardando"_s);
    Q_Aguardando->setSql(approvalsql::Q_Aguardando);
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
    onDoubleClick(DBGrid1, [this] { guarded([this] { DBGrid1DblClick(); }); });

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

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(DBGrid1, 1);
    body->addWidget(buttons);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addLayout(body, 1);

    connect(combo_empresas, &DBLookupComboBox::closeUp, this,
            [this] { guarded([this] { combo_empresasCloseUp(); }); });
    connect(B_Aprova, &QToolButton::clicked, this,
            [this] { guarded([this] { B_AprovaClick(); }); });
    connect(B_NaoAprova, &QToolButton::clicked, this,
            [this] { guarded([this] { B_NaoAprovaClick(); }); });
    connect(b_redirecionar, &QToolButton::clicked, this,
            [this] { guarded([this] { b_redirecionarClick(); }); });
    connect(b_detalhe, &QToolButton::clicked, this,
            [this] { guarded([this] { b_detalheClick(); }); });
    connect(b_solicitacao, &QToolButton::clicked, this,
            [this] { guarded([this] { b_solicitacaoClick(); }); });
    connect(Detalhes1, &QAction::triggered, this,
            [this] { guarded([this] { Detalhes1Click(); }); });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });

    combo_empresas->setFocus();
    setClientSize(800, 325);
    TF_Aprovacao_Solicitacao_Novo::retranslateUi();
}

TF_Aprovacao_Solicitacao_Novo::~TF_Aprovacao_Solicitacao_Novo()
{
    Q_Aguardando->close();
    Q_Empresa->close();
    if (F_Aprovacao_Solicitacao_Novo == this)
        F_Aprovacao_Solicitacao_Novo = nullptr;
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
    DBGrid1->setColumns({
        {u"CODIGO_EMPRESA"_s, tr("Empresa"), 49},
        {u"SOLICITACAO"_s, tr("Solicitação"), 96},
        {u"MATERIAL"_s, tr("Material"), 247},
        {u"CODIGO_UNIDADE_MEDIDA"_s, tr("Und."), 56},
        {u"QUANTIDADE"_s, tr("Qtde."), 60},
        {u"SOLICITANTE"_s, tr("Solicitante"), 137},
    });
}

void TF_Aprovacao_Solicitacao_Novo::FormShow()
{
    TF_Single_Form::FormShow();
    const BusyCursor busy;
    Q_Empresa->close();
    Q_Empresa->open();
    combo_empresas->setKeyValue(double(EmpresaAtual()));
    AtivaQuery(*Q_Aguardando);
}

void TF_Aprovacao_Solicitacao_Novo::AtivaQuery(db::Query &Query)
{
    const BusyCursor busy;
    Query.close();
    if (!Query.isPrepared())
        Query.prepare();
    const QString usuario = UsuarioAtual();
    Query.param(u"usuario"_s).setAsString(usuario);
    Query.param(u"us"_s).setAsString(usuario);
    Query.param(u"codigo_empresa"_s)
        .setAsFloat(Q_Empresa->fieldByName(u"CODIGO_EMPRESA"_s).asFloat());
    Query.open();
    const bool rows = !Query.isEmpty();
    B_Aprova->setEnabled(rows);
    B_NaoAprova->setEnabled(rows);
    b_detalhe->setEnabled(rows);
    b_redirecionar->setEnabled(rows);
}

void TF_Aprovacao_Solicitacao_Novo::combo_empresasCloseUp()
{
    AtivaQuery(*Q_Aguardando);
}

void TF_Aprovacao_Solicitacao_Novo::Q_AguardandoAfterOpen(db::Query &DataSet)
{
    DataSet.fieldByName(u"QUANTIDADE"_s).setDisplayFormat(u"##,###,##0.00"_s);
}

void TF_Aprovacao_Solicitacao_Novo::B_AprovaClick()
{
    decide(approvalsql::Aprova);
}

void TF_Aprovacao_Solicitacao_Novo::B_NaoAprovaClick()
{
    decide(approvalsql::NaoAprova);
}

void TF_Aprovacao_Solicitacao_Novo::decide(const QStringList &statement)
{
    const QList<int> rows = DBGrid1->selectedRows();
    if (rows.isEmpty()) {
        prompts::message(tr("ATENÇÃO: É necessário selecionar a(s) solicitação(s) !"),
                         prompts::Icon::Information);
        throw Abort();
    }
    LoginConfirmation login(this);
    if (login.confirmed()) {
        writeSelected(statement, UsuarioAtual(), rows);
        reopenList();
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
    LoginConfirmation login(this);
    if (login.confirmed()) {
        if (!F_PesquisaGlobal2)
            throw db::DbError(tr("A janela de pesquisa não está disponível."));
        // the current user is left out through a bound value, never statement text
        const QString sql = approvalsql::CandidatosRedirecionamento;
        db::Query &search = *F_PesquisaGlobal2->Query;
        search.close();
        search.setSql({sql});
        search.param(u"usuario_redirecionador"_s).setAsString(UsuarioAtual());
        const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgStyle::pgWordSearch);
        if (!isNull(escolhido)) {
            writeSelected(approvalsql::Redireciona, escolhido.toString(), rows);
            reopenList();
            b_redirecionar->setEnabled(!Q_Aguardando->isEmpty());
        }
    }
    DBGrid1->setFocus();
}

void TF_Aprovacao_Solicitacao_Novo::writeSelected(const QStringList &statement, const QString &user,
                                                  const QList<int> &rows)
{
    // One statement, prepared once; each row is its own statement, committed by itself.
    db::Query update(&dataBase());
    update.setSql(statement);
    update.param(u"usuario"_s).setAsString(user);
    db::Param &numero = update.param(u"numero"_s);
    db::Param &ano = update.param(u"ano"_s);
    db::Param &lido = update.param(u"redirecionamento_lido"_s);
    lido.setDataType(db::FieldType::String);
    update.prepare();

    const db::Query &list = *Q_Aguardando;
    const int fNumero = list.fieldByName(u"NUMERO_SOLICITACAO"_s).index();
    const int fAno = list.fieldByName(u"ANO_SOLICITACAO"_s).index();
    const int fNome = list.fieldByName(u"SOLICITACAO"_s).index();
    const int fRedirecionamento = list.fieldByName(u"USUARIO_REDIRECIONAMENTO"_s).index();

    QList<RequestRef> requests;
    for (const int row : rows)
        requests.append({list.valueAt(row, fAno).toDouble(), list.valueAt(row, fNumero).toDouble(),
                         list.valueAt(row, fNome).toString()});
    DecisionBatch::run(requests, [&](int i) {
        numero.setAsFloat(requests.at(i).numero);
        ano.setAsFloat(requests.at(i).ano);
        const QVariant redirecionamento = list.valueAt(rows.at(i), fRedirecionamento);
        if (isNull(redirecionamento))
            lido.clear();
        else
            lido.setAsString(redirecionamento.toString());
        return update.execSql() != 0;
    });
}

void TF_Aprovacao_Solicitacao_Novo::reopenList()
{
    const BusyCursor busy;
    Q_Aguardando->close();
    Q_Aguardando->open();
}

void TF_Aprovacao_Solicitacao_Novo::b_detalheClick()
{
    // An empty list gives the key 0/0: the view opens over no request.
    double ano = 0;
    double numero = 0;
    const db::Query &list = *Q_Aguardando;
    if (list.isActive() && list.currentRow() >= 0 && !list.isEmpty()) {
        ano = list.fieldByName(u"ANO_SOLICITACAO"_s).asFloat();
        numero = list.fieldByName(u"NUMERO_SOLICITACAO"_s).asFloat();
    }
    const double empresa =
        Q_Empresa->isActive() ? Q_Empresa->fieldByName(u"CODIGO_EMPRESA"_s).asFloat() : 0;
    showRequestReadOnly(this, empresa, ano, numero);
}

void TF_Aprovacao_Solicitacao_Novo::b_solicitacaoClick()
{
    const auto history = std::make_unique<TF_Aprovacao_Solicitacao_Novo_Detalhe>(this);
    history->exec();
}

void TF_Aprovacao_Solicitacao_Novo::DBGrid1DblClick()
{
    b_detalheClick();
}

void TF_Aprovacao_Solicitacao_Novo::Detalhes1Click()
{
    b_detalheClick();
}

void TF_Aprovacao_Solicitacao_Novo::DBGrid1TitleClick(int column)
{
    OrdenaPorTitulo(DBGrid1, column);
}

} // namespace talix
