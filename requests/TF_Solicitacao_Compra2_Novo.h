#pragma once

#include "dbaccess/Query.h"
#include "framework/windows/TF_EntryGrid2.h"

#include <QPointer>
#include <QString>

namespace talix::db {
class DataSource;
}

namespace talix {

class DBGrid;
class TF_Detalhe_Solicitacao_Compra2_Novo;

// The list of purchase requests: it owns the request query that the detail window shows and
// edits, and creates and releases that window. The approval windows create it hidden over one
// request and show only its detail window.
class TF_Solicitacao_Compra2_Novo : public TF_EntryGrid2
{
    Q_OBJECT

public:
    explicit TF_Solicitacao_Compra2_Novo(QWidget *parent = nullptr);
    ~TF_Solicitacao_Compra2_Novo() override;

    // "N" while a new request is entered through the list, "A" while one is changed.
    QString situacao;
    // request numbers collected for a write-off, and the last one
    QString soma;
    QString aux;

    db::Query *Q_Solicitacao_Compra;
    db::DataSource *DS_Solicitacao_Compra;
    db::UpdateSql UpdateSQL1;
    db::Query *Q_Empresa;
    DBGrid *DBGrid1;
    TF_Detalhe_Solicitacao_Compra2_Novo *Detalhe;

    // Orders the list for a requester: their own requests first.
    void listOwnFirst();
    // Where the request of a row stands ("Aprovada por ASOUZA em 14/12/2026"), as the stage
    // column shows it.
    QString situacaoDaLinha(int row) const;
    // What the stage column's tooltip says of a row: its state, and for a request not
    // approved the reason its approver gave, when the decision trail holds one.
    QString dicaDaSituacao(int row) const;

    // Whether the material's latest block history entry blocks it.
    bool Material_Bloqueado(double codigo_material);

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    virtual void DBGrid1DblClick();
    virtual void DBGrid1TitleClick(int column);

protected:
    QString textoFiltroSemLinhas() const override;
    void FormDestroy() override;
    void retranslateUi() override;
};

extern QPointer<TF_Solicitacao_Compra2_Novo> F_Solicitacao_Compra2_Novo;

} // namespace talix
