/*
 * Runs a list window: opens its query, filters and orders it, prints its grid and rereads single
 * rows. FormShow stores the starting statement in SQL_INICIAL_Filtro before any filter is applied,
 * and both filtering and row rereading build on that text, not on the filtered one. The filter
 * button and AplicaFiltro meet in filtra, which gets a new statement from TF_FiltroGlobal, reopens
 * the query and updates the grids' empty text and sort mark. Criterion, ordering and extra
 * condition are kept between calls, and a click on a column title writes to the same ordering, so
 * the next filter starts from it.
 */
#include "framework/windows/TF_EntryGrid2.h"

#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/Grids.h"
#include "framework/report/TF_Listagem.h"
#include "framework/statements/FilterStatement.h"
#include "framework/windows/PermissionFlags.h"
#include "framework/windows/TF_FiltroGlobal.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : FormBase(Generation::Classic, parent)
{
    setObjectName(u"F_EntryGrid2"_s);
    B_Novo = addToolButton(u"B_Novo"_s, QString(), 70, 26);
    B_Altera = addToolButton(u"B_Altera"_s, QString(), 70, 26);
    B_Exclui = addToolButton(u"B_Exclui"_s, QString(), 70, 26);
    addToolDivider();
    B_Filtro = addToolButton(u"B_Filtro"_s, QString(), 70, 26);
    B_Print = addToolButton(u"B_Print"_s, QString(), 70, 26);
    addToolDivider();
    B_Sair = addToolButton(u"B_Sair"_s, QString(), 70, 26);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    // Each action goes into the menu and onto the window; the second is what lets its shortcut
    // work while the menu is closed.
    auto entry = [this](const QString &name, const QKeySequence &keys) {
        auto *a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        PopupMenu1->addAction(a);
        addAction(a);
        return a;
    };
    Novo1 = entry(u"Novo1"_s, QKeySequence(Qt::Key_Insert));
    Altera1 = entry(u"Altera1"_s, QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = entry(u"Exclui1"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Filtro1 = entry(u"Filtro1"_s, QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = entry(u"Imprime1"_s, QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = entry(u"Sair1"_s, QKeySequence(Qt::ALT | Qt::Key_F4));
    popupOnContextMenu(this, PopupMenu1);

    // A call through a member pointer still dispatches virtually, so a handler declared virtual
    // runs in its subclass version although it is bound here.
    auto bind = [this](SpeedButton *button, void (TF_EntryGrid2::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(B_Novo, &TF_EntryGrid2::B_NovoClick);
    bind(B_Altera, &TF_EntryGrid2::B_AlteraClick);
    bind(B_Exclui, &TF_EntryGrid2::B_ExcluiClick);
    bind(B_Filtro, &TF_EntryGrid2::B_FiltroClick);
    bind(B_Print, &TF_EntryGrid2::B_PrintClick);
    bind(B_Sair, &TF_EntryGrid2::B_SairClick);
    auto bindMenu = [this](QAction *action, void (TF_EntryGrid2::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bindMenu(Novo1, &TF_EntryGrid2::Novo1Click);
    bindMenu(Altera1, &TF_EntryGrid2::Altera1Click);
    bindMenu(Exclui1, &TF_EntryGrid2::Exclui1Click);
    bindMenu(Filtro1, &TF_EntryGrid2::Filtro1Click);
    bindMenu(Imprime1, &TF_EntryGrid2::Imprime1Click);
    bindMenu(Sair1, &TF_EntryGrid2::Sair1Click);

    // Printing is off until a subclass enables the button; FormShow then copies that state to
    // Imprime1.
    B_Print->setEnabled(false);
    TF_EntryGrid2::retranslateUi();
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // FormDestroy keeps a flag, so it does no harm if it has already run by the time the
    // destructor calls it.
    FormDestroy();
}

void TF_EntryGrid2::retranslateUi()
{
    setWindowTitle(tr("<Inserir um Título>"));
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    // Depends on the permission, as in FormShow; a fixed text here would bring back the change
    // label after a language switch.
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
    // The grids hold a copy of the translated filter message, so it has to be set again in the new
    // language.
    if (m_filtrado)
        mostraTextoFiltro();
}

void TF_EntryGrid2::SetMaintableFiltro(db::Query *query)
{
    MainTableFiltro = query;
}

void TF_EntryGrid2::FormShow()
{
    FormBase::FormShow();
    // A subclass that filters another query sets it before this point; otherwise the main query is
    // the one filtered.
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    // Must be read while the query still has its unfiltered text, because later filters start from
    // it.
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    // the window paints before the server is asked
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read before the query opens. User input was held back while the window painted, so no
    // command could start under permissions not yet known.
    const PermissionFlags flags = readPermissionFlags();
    NO_Insert = flags.NO_Insert;
    NO_Update = flags.NO_Update;
    NO_Delete = flags.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // The button stays usable without update permission and only its label changes, since the
    // record can still be viewed.
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    // The menu entries copy their buttons' states, so this comes after the buttons are set.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    // Ctrl+P only where printing is: a subclass that prints enables B_Print
    Imprime1->setEnabled(B_Print->isEnabled());
    if (MainTable)
        MainTable->open();
}

void TF_EntryGrid2::FormDestroy()
{
    if (m_destroyed)
        return;
    // Raised before closing, so that a nested call returns at once.
    m_destroyed = true;
    if (MainTable)
        MainTable->close();
}

bool TF_EntryGrid2::FormKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (event->modifiers() & Qt::AltModifier)
        return false; // Alt+Enter is the change command
    // Return and the keypad's Enter act as Tab here.
    focusNextPrevChild(true);
    return true;
}

// ---------------------------------------------------------------- commands

void TF_EntryGrid2::B_FiltroClick()
{
    // Passes back the condition AplicaFiltro left behind, so a filter chosen by the user adds to
    // it and does not replace it.
    filtra(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    filtra(Condicao, true);
}

// Builds a statement from the starting one and the remembered criterion, then reopens the target
// if the text has changed. With no query to filter it does nothing. The oculto argument is handed
// to the filter window and also decides whether the extra condition is remembered.
void TF_EntryGrid2::filtra(const QString &extra, bool oculto)
{
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    if (!MainTableFiltro)
        return;
    db::Query &target = *MainTableFiltro;
    const QString current = target.sqlText();
    // A query without fields, for instance one not opened yet, keeps the field list from the last
    // time it had some.
    if (target.fieldCount() > 0)
        m_camposUltimaAbertura = TF_FiltroGlobal::camposDe(target);

    QString statement, criterio, ordem, extraBack;
    QList<TF_FiltroGlobal::ParameterValue> parametros;
    {
        // The block copies the results out and destroys the filter window before the query is
        // reopened.
        const auto filtro = std::make_unique<TF_FiltroGlobal>(this);
        filtro->SQL_MAINTABLE = SQL_INICIAL_Filtro;
        filtro->MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
        filtro->CONDICAO_EXTRA = extra;
        filtro->setOrderingText(ULTIMO_ORDER_BY_Filtro);
        filtro->CamposUltimaAbertura = m_camposUltimaAbertura;
        statement = filtro->Filtro(&target, oculto);
        // ParametersCount, not the list's length, says how many entries are in use.
        parametros = filtro->ParametersValues.mid(0, filtro->ParametersCount);
        criterio = filtro->MemoWhere->toPlainText();
        ordem = filtro->orderingText();
        extraBack = filtro->CONDICAO_EXTRA;
    }
    // An unchanged statement ends here: the rows are not read again, and the remembered criterion,
    // ordering and condition stay as they were. The comparison ignores case.
    if (statement.toLower() == current.toLower())
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = extraBack;

    const BusyCursor busy;
    target.setSqlText(statement);
    // The parameters belong to the statement, so they are filled after the new text is set and
    // before the query opens. A value whose name the query does not have is passed over.
    for (const TF_FiltroGlobal::ParameterValue &p : std::as_const(parametros)) {
        if (db::Param *param = target.findParam(p.name)) {
            param->setDataType(p.dataType);
            param->setValue(p.value);
        }
    }
    // Ordering alone does not count as a filter. A criterion of blanks with no extra condition
    // gives false, and the grids show their usual empty text.
    m_filtrado = !criterio.trimmed().isEmpty() || !extraBack.trimmed().isEmpty();
    // Set before the query opens, so a grid that comes back without rows already has the right
    // message.
    mostraTextoFiltro();
    target.open();
    mostraOrdemFiltro(ordem);
}

// Only grids bound to the filtered query are returned, which keeps detail grids on other queries
// out. Without such a query the list is empty, so callers need no test of their own.
QList<QueryGrid *> TF_EntryGrid2::gradesDoFiltro() const
{
    QList<QueryGrid *> grades;
    if (MainTableFiltro)
        for (QueryGrid *grid : findChildren<QueryGrid *>())
            if (grid->query() == MainTableFiltro)
                grades.append(grid);
    return grades;
}

void TF_EntryGrid2::mostraOrdemFiltro(const QString &ordem)
{
    const QStringList entries = filter::splitCommaText(ordem);
    QString column;
    bool descending = false;
    // A header can mark one column only. With two entries, or none, column stays empty, no section
    // matches and -1 reaches the header, which clears the mark.
    if (entries.size() == 1)
        filter::parseOrderingEntry(entries.first(), &column, &descending);
    for (QueryGrid *grid : gradesDoFiltro()) {
        int section = -1;
        for (int c = 0; !column.isEmpty() && c < grid->model()->columnCount(); ++c)
            if (grid->fieldNameOfColumn(c).compare(column, Qt::CaseInsensitive) == 0)
                section = c;
        grid->horizontalHeader()->setSortIndicator(section, descending ? Qt::DescendingOrder
                                                                       : Qt::AscendingOrder);
    }
}

QString TF_EntryGrid2::textoFiltroSemLinhas() const
{
    return tr("Nenhum registro encontrado para o filtro");
}

void TF_EntryGrid2::mostraTextoFiltro()
{
    for (QueryGrid *grid : gradesDoFiltro()) {
        // Stored the first time only. On a second filter the grid already shows the filter
        // message, and storing that would lose the text to go back to.
        if (!m_textoSemFiltro.contains(grid))
            m_textoSemFiltro.insert(grid, grid->emptyText());
        grid->setEmptyText(m_filtrado ? textoFiltroSemLinhas() : m_textoSemFiltro.value(grid));
    }
}

void TF_EntryGrid2::B_PrintClick()
{
    const QString titulo = tr("Listagem ") + windowTitle();
    // The first grid that is set gets printed, in this order; with none set the command does
    // nothing.
    if (Grid) {
        const auto relatorio = std::make_unique<TF_Listagem>();
        relatorio->CriaRelatorio(Grid.data());
        relatorio->setTitle(titulo);
        relatorio->preview(this);
    } else if (cxGridTV) {
        const auto relatorio = std::make_unique<TF_Listagem5>();
        relatorio->CriaRelatorio(cxGridTV.data());
        relatorio->setTitle(titulo);
        relatorio->preview(this);
    } else if (cxGridBandTV) {
        const auto relatorio = std::make_unique<TF_Listagem5>();
        relatorio->CriaRelatorio(cxGridBandTV.data());
        relatorio->setTitle(titulo);
        relatorio->preview(this);
    }
}

void TF_EntryGrid2::B_SairClick()
{
    close();
}

void TF_EntryGrid2::Novo1Click()
{
    // Pressing the button, not calling its handler, means a disabled button also stops the
    // shortcut.
    B_Novo->click();
}

void TF_EntryGrid2::Altera1Click()
{
    B_Altera->click();
}

void TF_EntryGrid2::Exclui1Click()
{
    B_Exclui->click();
}

void TF_EntryGrid2::Filtro1Click()
{
    B_Filtro->click();
}

void TF_EntryGrid2::Imprime1Click()
{
    B_Print->click();
}

void TF_EntryGrid2::Sair1Click()
{
    B_Sair->click();
}

// ---------------------------------------------------------------- ordering and refreshing

void TF_EntryGrid2::recordTitleOrdering(db::Query &query, const QString &quotedField)
{
    // A grid on another query can be sorted by its title without changing the ordering the next
    // filter uses.
    if (&query != MainTableFiltro)
        return;
    // a name the ordering list would read as another column made descending keeps its quotes
    const QString column = filter::unquoteIdentifier(quotedField);
    const QString entry = filter::orderingEntry(column, false);
    ULTIMO_ORDER_BY_Filtro = entry == column ? quotedField : filter::joinCommaText({entry});
}

TitleOrdered TF_EntryGrid2::filterOrderingRecorder()
{
    // The returned function holds this window's pointer, so it must not be called after the window
    // is gone.
    return [this](db::Query &query, const QString &quotedField) {
        recordTitleOrdering(query, quotedField);
    };
}

void TF_EntryGrid2::OnCliqueTitulo(QueryGrid *grid, int column)
{
    reorderGrid(grid, column, statement::reversibleOrderedStatement, filterOrderingRecorder());
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    // Needs an open query with a current row, as that row supplies the key and receives the new
    // values.
    if (!MainTable || !MainTable->isActive() || MainTable->currentRow() < 0)
        return;
    db::Query &table = *MainTable;
    const db::Field &key = table.fieldByName(pChaveUnica);
    db::Query fresh(&dataBase());
    // Built on the starting statement, so a record that no longer meets the user's filter after a
    // change is still found. The method's argument is the key column's name, while the quoted
    // pChaveUnica names the bound parameter that carries the key's value.
    fresh.setSql(
        statement::rowByKey(SQL_INICIAL_Filtro, db::quoteIdentifier(key.name()), u"pChaveUnica"_s));
    for (int i = 0; i < fresh.paramCount(); ++i) {
        db::Param &p = fresh.paramAt(i);
        if (p.name().compare(u"pChaveUnica"_s, Qt::CaseInsensitive) == 0) {
            p.setDataType(key.type());
            p.setValue(key.value());
        } else if (const db::Param *own = table.findParam(p.name())) {
            // The starting statement may have parameters of its own; they take the values the list
            // was opened with, so the row is read under the same conditions.
            p.setDataType(own->dataType());
            p.setValue(own->value());
        }
    }
    fresh.open();
    // No row came back for this key, so the list keeps the values it shows.
    if (fresh.isEmpty())
        return;
    QList<QVariant> values;
    // Values are matched by position, not by name. If the list has 7 fields and the fresh row 5,
    // fields 0 to 4 are replaced and 5 and 6 keep their present values, so the list passed on has
    // one value for each field.
    for (int i = 0; i < table.fieldCount(); ++i)
        values.append(i < fresh.fieldCount() ? fresh.field(i).value() : table.field(i).value());
    table.refreshRecord(values);
}

} // namespace talix
