#pragma once

#include "framework/BaseForms.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;

namespace talix::db {
class Query;
}

namespace talix {

class DBGrid;
class DBLookupComboBox;
class SpeedButton;

// The purchase requests waiting for the current user's confirmation, per company or for all
// permitted companies, with approve, reject and redirect of the selected rows.
class TF_Aprovacao_Solicitacao_Novo : public TF_Single_Form
{
    Q_OBJECT

public:
    explicit TF_Aprovacao_Solicitacao_Novo(QWidget *parent = nullptr);
    ~TF_Aprovacao_Solicitacao_Novo() override;

    SpeedButton *b_detalhe;
    QLabel *Label8;
    DBLookupComboBox *combo_empresas;
    DBGrid *DBGrid1;
    SpeedButton *B_Aprova;
    SpeedButton *B_NaoAprova;
    SpeedButton *b_solicitacao;
    SpeedButton *b_redirecionar;
    QAction *Detalhes1;

    db::Query *Q_Empresa;
    db::Query *Q_Aguardando;

    void AtivaQuery(db::Query &Query);

    virtual void combo_empresasCloseUp();
    virtual void Q_AguardandoAfterOpen(db::Query &DataSet);
    virtual void B_AprovaClick();
    virtual void B_NaoAprovaClick();
    virtual void b_redirecionarClick();
    virtual void b_detalheClick();
    virtual void b_solicitacaoClick();
    virtual void DBGrid1DblClick();
    virtual void Detalhes1Click();
    virtual void DBGrid1TitleClick(int column);

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void decide(const QStringList &statement);
    // Writes the decision for the selected rows; throws Abort after a failure it has told.
    void writeSelected(const QStringList &statement, const QString &user, const QList<int> &rows);
    void reopenList();
};

extern TF_Aprovacao_Solicitacao_Novo *F_Aprovacao_Solicitacao_Novo;

} // namespace talix
