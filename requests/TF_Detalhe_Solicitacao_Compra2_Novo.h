#pragma once

#include "dbaccess/Query.h"
#include "framework/windows/TF_DetailGrid2.h"
#include "requests/RequestListContext.h"

#include <QDate>
#include <QPointer>

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace talix::db {
class DataSource;
}

namespace talix {

class AttachmentsPanel;
class CxGrid;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class SpeedButton;
struct StockFigures;

// One purchase request: header, material, quantities, requester, notes, consumption
// classification and service order, with the material's stock, consumption, pending
// quantities and last price beside it, and the request's attachments. Its controls show the
// current row of the request list's query.
class TF_Detalhe_Solicitacao_Compra2_Novo : public TF_DetailGrid2
{
    Q_OBJECT

public:
    TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *parent, RequestListContext lista);
    ~TF_Detalhe_Solicitacao_Compra2_Novo() override;

    int plano_contas_unificado = 0;

    QFrame *Panel1;
    // Why the request only shows (decided, in a purchase, bought); hidden while it may change.
    QLabel *lblSomenteLeitura;
    DBRadioGroup *AdrockDBRadioGroup1;
    QLabel *lblEmpresa;
    DBEdit *DBEdit1;
    SpeedButton *b_Empresa;
    QLabel *Label8;
    QLabel *lblSolicitacao;
    DBEdit *DBEdit8;
    DBEdit *DBEdit7;
    QLabel *lblData;
    DBDateEdit *AdrockDBDateTimeEdit1;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    // "Anexos": the attachments panel itself.
    QWidget *TabSheet2;
    // "Histórico": the request's decision trail, read when the tab is first shown.
    QWidget *TabSheet3;
    db::Query *Q_Historico;
    CxGrid *cxGridHistorico;

    QLabel *lblAlmoxarifadoCaption;
    DBEdit *DBEdit13;
    SpeedButton *B_Almoxarifado;
    QLabel *lblAlmoxarifado;
    QLabel *lblMaterial;
    DBEdit *DBEdit2;
    SpeedButton *SpeedButton6;
    DBEdit *DBEdit4;
    QLabel *Label16;
    QLabel *lblFamilia;
    DBEdit *DBEdit6;
    QLabel *lblGrupo;
    DBEdit *DBEdit9;
    QLabel *lblUnidade;
    DBEdit *DBEdit10;
    QLabel *lblQtde;
    DBEdit *DBEdit3;
    QLabel *lblMarca;
    DBEdit *DBEdit5;
    QLabel *lblPrevisao;
    DBDateEdit *AdrockDBDateTimeEdit2;
    QLabel *lblSolicitante;
    DBEdit *DBEdit11;
    SpeedButton *b_usuario;
    QLabel *Label21;
    QLabel *lblOrdemServico;
    DBEdit *edtOrdemServico;
    SpeedButton *btnOrdemServico;
    QLabel *txtOrdemServico;
    QLabel *lblObservacao;
    DBMemo *DBMemo1;
    QLabel *lblUsoInterno;
    DBMemo *DBMemo2;
    DBCheckBox *DBCheckBox1;

    QGroupBox *GroupBox1;
    QLabel *Label15;
    DBEdit *DBEdit14;
    SpeedButton *SpeedButton5;
    QLabel *Label18;
    QLabel *lblObjetoCusto;
    DBEdit *DBEdit12;
    SpeedButton *SpeedButton4;
    QLabel *Label17;

    QGroupBox *GrupoEstoque;
    QLabel *stEstoqueInicial;
    QLabel *stEstoqueMinimo;
    QLabel *stEstoqueMaximo;
    QGroupBox *GrupoConsumo;
    QLabel *stConsumoAtual;
    QLabel *stConsumoAnterior;
    QLabel *stConsumoTrimestral;
    QGroupBox *GroupBox2;
    QLabel *stSolicitacoesPendentes;
    SpeedButton *B_SolicitacoesPendentes;
    QLabel *stOrdensPendentes;
    QLabel *stPrecoUltimaCompra;

    // The attachments tab; the members below are its parts, under the window's own names.
    AttachmentsPanel *const Anexos;
    db::Query *const Q_Anexos;
    db::DataSource *const DS_Anexos;
    db::UpdateSql &UPD_Anexos;
    CxGrid *const cxGrid5;
    SpeedButton *const B_AdicionaAnexo;
    SpeedButton *const B_ExcluiAnexo;
    SpeedButton *const B_VisualizaAnexo;
    QAction *const VisualizaAnexo1;

    // Makes the window the read-only view the approval windows show: edits read-only, other
    // input controls, new and save off (buttons and keys), attachments viewable only.
    void prepareReadOnlyView();

    virtual void B_VisualizaAnexoClick();
    virtual void B_AdicionaAnexoClick();
    virtual void B_ExcluiAnexoClick();
    virtual void B_SolicitacoesPendentesClick();
    virtual void DBEdit2Exit(DBEdit &Sender);

    void Novo() override;
    void Grava() override;
    void Cancela() override;
    // Opens the current request only to be looked at, saying why.
    void MostraSomenteLeitura(db::Query *query, const QString &motivo);

    // The largest file an attachment may be, in bytes (AttachmentsPanel::maxFileSize).
    static qint64 tamanhoMaximoAnexo();

    // The nine figures' texts, in panel order.
    QStringList figureTexts() const;

protected:
    void FormShow() override;
    bool FormClose() override;
    void retranslateUi() override;
    bool HaAlteracoes() const override;
    void ValidaRegistro() override;
    QString RegistroNaoGravado(bool deleting) const override;

private:
    void buildHeader();
    void buildGeneralTab();
    void buildHistoryTab();
    void loadHistory();
    void AtualizaPainelEstoque();
    void LiberaCampos(bool Liberar);
    void showFigures(const StockFigures &figures);
    // A search for a code of the record, into `field` while the record is being edited.
    void searchInto(const QString &field, const QString &sql, int resultColumn);
    QList<QLabel *> figureLabels() const;
    // The fields a request cannot do without; a missing one is said, with the cursor on it.
    void AtribuiChave();
    void LimpaChave();
    void GravaAnexos();
    bool maintaining() const;

    RequestListContext m_lista;
    QList<QLabel *> m_figureNames;
    bool m_chaveAtribuida = false;
    // The request date the figures shown were read for.
    QDate m_figuresDate;
};

extern QPointer<TF_Detalhe_Solicitacao_Compra2_Novo> F_Detalhe_Solicitacao_Compra2_Novo;

} // namespace talix
