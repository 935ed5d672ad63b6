/*
 * Lists purchase requests in a grid over one cached-update query, and hands that query to a detail
 * window for entering, changing, viewing and deleting. The constructor builds the query first,
 * then the grid, then the detail window, which receives the data source and two callbacks into
 * this list. Button handlers work on the query's current row and ask RequestState whether it may
 * still change before passing it on. The stage column goes the other way: its delegate asks the
 * list for a text by row number, whichever row is current. Teardown removes the detail window
 * before closing the query they share.
 */
#include "requests/TF_Solicitacao_Compra2_Novo.h"

#include "data/Helpers.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/DbError.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/grid/SortArrowHeader.h"
#include "framework/grid/TitleOrdering.h"
#include "requests/RequestsSql.h"
#include "requests/RequestState.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include <QScopeGuard>

#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

QPointer<TF_Solicitacao_Compra2_Novo> F_Solicitacao_Compra2_Novo;

namespace {

// The stage column: where the request stands, with who decided and when, in the user's
// language.
class StateDelegate : public CutTextTipsDelegate
{
public:
    explicit StateDelegate(TF_Solicitacao_Compra2_Novo *lista)
        : CutTextTipsDelegate(lista), m_lista(lista)
    {
    }

protected:
    // The base call must come first: it fills the text from the SITUACAO field, and the next
    // statement replaces it with the composed state. In the opposite order the raw field value
    // would be painted.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = m_lista->situacaoDaLinha(index.row());
    }

    // the whole state, and why a request was not approved, in the tooltip
    QString toolTipFor(const QModelIndex &index, const QStyleOptionViewItem &) const override
    {
        // For a row that was not approved this runs a database query, so it costs a round trip
        // each time a tooltip is requested.
        return m_lista->dicaDaSituacao(index.row());
    }

private:
    TF_Solicitacao_Compra2_Novo *m_lista;
};

} // namespace

TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(QWidget *parent) : TF_EntryGrid2(parent)
{
    setObjectName(u"F_Solicitacao_Compra2_Novo"_s);

    UpdateSQL1.modifySql = requestssql::UpdateSQL1_Modify;
    UpdateSQL1.insertSql = requestssql::UpdateSQL1_Insert;
    UpdateSQL1.deleteSql = requestssql::UpdateSQL1_Delete;
    Q_Solicitacao_Compra = new db::Query(&dataBase(), this);
    Q_Solicitacao_Compra->setObjectName(u"Q_Solicitacao_Compra"_s);
    Q_Solicitacao_Compra->setSql(requestssql::Q_Solicitacao_Compra);
    Q_Solicitacao_Compra->setCachedUpdates(true);
    Q_Solicitacao_Compra->setUpdateObject(&UpdateSQL1);
    // The flags get only their type here, no value. The company parameter below, in contrast,
    // takes the company that is current at construction.
    for (const QString &flag :
         {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
        Q_Solicitacao_Compra->param(flag).setDataType(db::FieldType::String);
    Q_Solicitacao_Compra->param(u"CODIGO_EMPRESA"_s).setAsFloat(EmpresaAtual());
    DS_Solicitacao_Compra = new db::DataSource(Q_Solicitacao_Compra, this);
    DS_Solicitacao_Compra->setObjectName(u"DS_Solicitacao_Compra"_s);

    Q_Empresa = new db::Query(&dataBase(), this);
    Q_Empresa->setObjectName(u"Q_Empresa"_s);
    Q_Empresa->setSql(requestssql::Q_Empresa);

    MainTable = Q_Solicitacao_Compra;

    DBGrid1 = new DBGrid(clientArea());
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setQuery(Q_Solicitacao_Compra);
    showSortArrowAbove(DBGrid1->horizontalHeader());
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // no ordering yet
    Grid = DBGrid1;
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    onDoubleClick(DBGrid1, [this] { guarded([this] { DBGrid1DblClick(); }); });
    // Column 7 counts from zero: ANO_SOLICITACAO is 0 and SITUACAO, the eighth entry in
    // retranslateUi, is 7. Inserting or moving a column there means changing this number too.
    DBGrid1->setItemDelegateForColumn(7, new StateDelegate(this));
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });
    setClientSize(900, 480);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // this list prints its grid
    B_Print->setEnabled(true);

    // Both lambdas call back into this list when invoked, so the detail window sees the value
    // situacao has at that moment, not a copy from construction. They hold a bare this, so the
    // detail window must not outlive the list.
    Detalhe = new TF_Detalhe_Solicitacao_Compra2_Novo(
        this, {DS_Solicitacao_Compra, [this] { return situacao; },
               [this](double material) { return Material_Bloqueado(material); }});
    // Each list that is built points this global at its own detail window. Being a QPointer, it
    // turns null by itself when that window is deleted.
    F_Detalhe_Solicitacao_Compra2_Novo = Detalhe;
    // Named with its class because virtual dispatch does not reach further overrides during
    // construction. It needs DBGrid1 to exist, since it sets the grid's columns.
    TF_Solicitacao_Compra2_Novo::retranslateUi();
}

TF_Solicitacao_Compra2_Novo::~TF_Solicitacao_Compra2_Novo()
{
    // In a destructor this runs this class's own version, while the members it uses are still
    // alive.
    FormDestroy();
}

void TF_Solicitacao_Compra2_Novo::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    // The detail window goes before the query closes because its controls show that query's
    // current row. Clearing the pointer lets this step run a second time without deleting twice.
    if (Detalhe) {
        delete Detalhe;
        Detalhe = nullptr;
    }
    Q_Solicitacao_Compra->close();
}

void TF_Solicitacao_Compra2_Novo::retranslateUi()
{
    TF_EntryGrid2::retranslateUi();
    setWindowTitle(tr("Solicitação de Compra"));
    auto column = [](const QString &field, const QString &title, int width) {
        db::ColumnSpec c;
        c.fieldName = field;
        c.title = title;
        c.width = width;
        return c;
    };
    // The columns are set again on every call, so titles follow the language. The widths add up to
    // 875, which fits the 900 pixel client width set in the constructor.
    DBGrid1->setColumns(
        {column(u"ANO_SOLICITACAO"_s, tr("Ano"), 45),
         column(u"NUMERO_SOLICITACAO"_s, tr("Solicitação"), 75), column(u"DATA"_s, tr("Data"), 120),
         column(u"MATERIAL"_s, tr("Material"), 215), column(u"QUANTIDADE"_s, tr("Quantidade"), 75),
         column(u"UNIDADE_MEDIDA"_s, tr("Unidade"), 70),
         column(u"SOLICITANTE"_s, tr("Solicitante"), 125),
         column(u"SITUACAO"_s, tr("Situação"), 150)});
}

QString TF_Solicitacao_Compra2_Novo::textoFiltroSemLinhas() const
{
    return tr("Nenhuma solicitação encontrada para o filtro");
}

void TF_Solicitacao_Compra2_Novo::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

bool TF_Solicitacao_Compra2_Novo::Material_Bloqueado(double codigo_material)
{
    db::Query q(&dataBase());
    q.setSql(requestssql::Material_Bloqueado);
    q.param(u"codigo_material"_s).setAsFloat(codigo_material);
    q.open();
    // Only the first row counts, so the statement has to return the latest entry first. A material
    // with no entry is not blocked, and trimming lets a padded "B" match.
    return !q.isEmpty() && q.field(0).asString().trimmed() == u"B"_s;
}

void TF_Solicitacao_Compra2_Novo::B_NovoClick()
{
    situacao = u"N"_s;
    // The guard clears the mode on every way out, exceptions included, so "N" is visible to the
    // detail window's callback only while NovoRegistro runs.
    const auto reset = qScopeGuard([this] { situacao.clear(); });
    Detalhe->NovoRegistro(Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::B_AlteraClick()
{
    situacao = u"A"_s;
    const auto reset = qScopeGuard([this] { situacao.clear(); });
    db::Query &q = *Q_Solicitacao_Compra;
    // a decided or bought request is only shown, saying why
    if (!NO_Update && q.isActive() && !q.isEmpty()) {
        // With NO_Update set, or without a current row, this check is skipped and AlteraRegistro
        // receives the call. An empty reason means the request may still be changed.
        const QString motivo = RequestState::of(q).motivoSomenteLeitura();
        if (!motivo.isEmpty()) {
            Detalhe->MostraSomenteLeitura(&q, motivo);
            return;
        }
    }
    Detalhe->AlteraRegistro(&q);
}

void TF_Solicitacao_Compra2_Novo::B_ExcluiClick()
{
    db::Query &q = *Q_Solicitacao_Compra;
    if (q.isActive() && !q.isEmpty()) {
        // Unlike changing, this check does not depend on NO_Update: a request that only shows is
        // refused with its reason and never reaches ExcluiRegistro.
        const QString motivo = RequestState::of(q).motivoSomenteLeitura();
        if (!motivo.isEmpty()) {
            prompts::message(tr("A solicitação %1/%2 não pode ser excluída. %3")
                                 .arg(q.fieldByName(u"ANO_SOLICITACAO"_s).asString(),
                                      q.fieldByName(u"NUMERO_SOLICITACAO"_s).asString(), motivo),
                             prompts::Icon::Warning);
            return;
        }
    }
    Detalhe->ExcluiRegistro(&q);
}

QString TF_Solicitacao_Compra2_Novo::situacaoDaLinha(int row) const
{
    const db::Query &q = *Q_Solicitacao_Compra;
    // A view can ask for a row that is not loaded. With 50 rows fetched, 0 to 49 are answered and
    // 50 gives an empty text.
    if (!q.isActive() || row < 0 || row >= q.fetchedCount())
        return {};
    return RequestState::atRow(q, row).texto();
}

QString TF_Solicitacao_Compra2_Novo::dicaDaSituacao(int row) const
{
    QString situacao = situacaoDaLinha(row);
    const db::Query &q = *Q_Solicitacao_Compra;
    // An empty state returns before valueAt is evaluated, so a row out of range is never read.
    // Only rows whose APROVADO is "N" go on to the database.
    if (situacao.isEmpty() ||
        q.valueAt(row, q.fieldIndex(u"APROVADO"_s)).toString().trimmed() != u"N"_s)
        return situacao;
    QString motivo;
    try {
        // A separate query looks up the reason by year and number, leaving the list's own query
        // and its current row alone.
        db::Query r(&dataBase());
        r.setSql(requestssql::MotivoRecusa);
        r.param(u"ano_solicitacao"_s)
            .setAsFloat(q.valueAt(row, q.fieldIndex(u"ANO_SOLICITACAO"_s)).toDouble());
        r.param(u"numero_solicitacao"_s)
            .setAsFloat(q.valueAt(row, q.fieldIndex(u"NUMERO_SOLICITACAO"_s)).toDouble());
        r.open();
        if (!r.isEmpty())
            motivo = r.field(0).asString().trimmed();
    } catch (const db::DbError &) {
        // a tooltip is no place for a failure: the state alone is still true
    }
    return motivo.isEmpty() ? situacao : situacao + u'\n' + tr("Motivo: %1").arg(motivo);
}

void TF_Solicitacao_Compra2_Novo::listOwnFirst()
{
    // the requester's own requests first, newest first. Without the ordering marker: a title
    // click or a filter wraps the statement and orders outside, and a marker inside the
    // wrapped statement would be taken for theirs.
    Q_Solicitacao_Compra->addLine(requestssql::MinhasPrimeiro);
}

void TF_Solicitacao_Compra2_Novo::DBGrid1DblClick()
{
    // Pressing the button instead of calling B_AlteraClick keeps its enabled state in force: a
    // disabled button ignores click().
    B_Altera->click();
}

void TF_Solicitacao_Compra2_Novo::DBGrid1TitleClick(int column)
{
    OrdenaPorTitulo(DBGrid1, column, {}, filterOrderingRecorder());
}

} // namespace talix
