#pragma once

#include "framework/grid/TitleOrdering.h"
#include "framework/windows/BaseForms.h"
#include "framework/windows/TF_FiltroGlobal.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace talix::db {
class Query;
}

namespace talix {

class CxBandedGrid;
class CxGrid;
class DBGrid;
class QueryGrid;
class SpeedButton;

// The base of the windows that list the records of one table or view: toolbar and menu for
// new, change, delete, filter, print and exit, the permission flags, ordering by a clicked
// title, and the filter state. A subclass supplies the list query, the grid and the record
// detail window (TF_DetailGrid2) and its handlers for new, change and delete.
class TF_EntryGrid2 : public FormBase
{
    Q_OBJECT

public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QPointer<db::Query> MainTableFiltro;
    // What printing prints: a plain grid, a table view or a banded view.
    QPointer<DBGrid> Grid;
    QPointer<CxGrid> cxGridTV;
    QPointer<CxBandedGrid> cxGridBandTV;
    QPointer<db::Query> MainTable;

    SpeedButton *B_Novo;
    SpeedButton *B_Altera;
    SpeedButton *B_Exclui;
    SpeedButton *B_Filtro;
    SpeedButton *B_Print;
    SpeedButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *Filtro1;
    QAction *Imprime1;
    QAction *Sair1;

    void SetMaintableFiltro(db::Query *query);
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    // Filters the list with a condition given by code, without showing the filter builder.
    virtual void AplicaFiltro(const QString &Condicao);
    // Re-reads the current row of MainTable by a unique key column and puts the fresh values
    // into it, without marking it changed and without writing anything.
    void AtualizaValueFields(const QString &pChaveUnica);
    // Orders by the clicked title: ascending, or descending when it already was ascending.
    void OnCliqueTitulo(QueryGrid *grid, int column);

    // Keeps an ordering of MainTableFiltro by one column for the filter builder to start from.
    void recordTitleOrdering(db::Query &query, const QString &quotedField);
    // recordTitleOrdering, for the title orderings of the window's grids.
    TitleOrdered filterOrderingRecorder();

    // A subclass opens its detail window from these.
    virtual void B_NovoClick() = 0;
    virtual void B_AlteraClick() = 0;
    virtual void B_ExcluiClick() = 0;
    // The filter builder over MainTableFiltro; the list is re-read when the statement changed.
    virtual void B_FiltroClick();
    // The grid as a listing report, previewed: Grid, else cxGridTV, else cxGridBandTV.
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();

protected:
    // What the list's grid says while a filter leaves it without rows.
    virtual QString textoFiltroSemLinhas() const;
    void FormShow() override;
    virtual void FormDestroy();
    bool FormKeyPress(QKeyEvent *event) override;
    void retranslateUi() override;

private:
    // The filter with `extra` as the builder's extra condition, shown or built at once.
    void filtra(const QString &extra, bool oculto);
    QList<QueryGrid *> gradesDoFiltro() const;
    // The grids over MainTableFiltro say why they are empty while a filter applies.
    void mostraTextoFiltro();
    // Their title arrows show the filter's ordering when it is one of their columns.
    void mostraOrdemFiltro(const QString &ordem);

    bool m_destroyed = false;
    bool m_filtrado = false;
    QList<TF_FiltroGlobal::Campo> m_camposUltimaAbertura;
    QHash<QueryGrid *, QString> m_textoSemFiltro;
};

} // namespace talix
