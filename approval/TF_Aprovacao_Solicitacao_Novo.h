#pragma once

#include "approval/DecisionBatch.h"
#include "approval/PendingListTexts.h"
#include "framework/windows/BaseForms.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QTimer;

namespace talix::db {
class Query;
class ServerProbe;
} // namespace talix::db

namespace talix {

class DBGrid;
class DBLookupComboBox;
class SpeedButton;
class StockFiguresPanel;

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
    // The user's absences and substitutes: a tool button and the same entry in the pop-up.
    SpeedButton *b_ausencias;
    QAction *Ausencias1;
    // Under the grid: what is selected (or how many wait), and what the last decision did.
    QLabel *lblSelecao;
    QLabel *lblResultado;
    // Beside the grid, shown or hidden by b_estoque: the figures of the current request.
    SpeedButton *b_estoque;
    StockFiguresPanel *Panel_Estoque;

    db::Query *Q_Empresa;
    db::Query *Q_Aguardando;

    void AtivaQuery(db::Query &Query);
    // The company chosen at the top (0: every company the user may use). The companies are
    // read when the window shows; before that the access layer refuses.
    double chosenCompany() const;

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
    virtual void b_estoqueClick();
    virtual void b_ausenciasClick();

    // How long the cursor rests on a row before its figures are read.
    static constexpr int kFiguresPauseMs = 250;
    // How often the window looks for the server again after the connection was lost.
    static constexpr int kReconnectMs = 3000;
    // How often it looks whether the server has answered, while it asks.
    static constexpr int kProbePollMs = 200;

    // The connection to the server is gone: the list is closed and says so, and the actions
    // that need the server wait until it answers again.
    bool isOffline() const { return m_offline; }

    // Wide enough for every column of the list (the figures panel aside), within `screen`.
    QSize sizeShowingEveryColumn(const QRect &screen);

signals:
    // The figures panel now shows the figures of that request.
    void figurasLidas(double ano, double numero);

protected:
    void FormShow() override;
    void hideEvent(QHideEvent *event) override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void decide(const QStringList &statement, PendingListTexts::Decision decision);
    // Writes the decision for the selected rows and tells what it could not do. The comment
    // goes to the server's trail.
    DecisionBatch::Outcome writeSelected(const QStringList &statement, const QString &user,
                                         const QList<int> &rows, const QString &comment);
    void reopenList();
    void reopenListNear(const QList<int> &gone);
    // After a run that stopped at a failure: what it decided leaves the list too.
    void reopenListAfterFailure(const QList<int> &rows, const DecisionBatch::Outcome &done);

    // Runs a handler that needs the server; a lost connection is told and the window waits
    // for the server instead.
    void online(const std::function<void()> &work);
    void goOffline();
    void tryReconnect();
    // The list was read again: the actions come back.
    void backOnline();
    void showOfflineTexts();

    // Count and total of the selected rows.
    PendingListTexts::Selection selection() const;
    void updateSelectionLine();
    void companyMaybeChanged();
    void fitMaterialColumn();
    void showStockPanel(bool shown);
    void readFiguresOfCurrentRow();

    // The company the list was last read for, to tell a keyboard change from none.
    double m_companyRead = -1;
    // Who redirected a row to the user, when and why, as its tooltip says it; read from the
    // trail when the pointer first rests on the row, kept until the list is read again.
    QString redirectionTip(int row);
    QHash<QString, QString> m_redirectionTips;
    // Restarted while the cursor moves; the figures are read when it runs out.
    QTimer *m_figuresTimer;
    bool m_offline = false;
    QTimer *m_reconnectTimer;
    // Asks whether the server is back before the window tries to connect, which would wait
    // for a server out of reach.
    std::unique_ptr<db::ServerProbe> m_probe;
    // The row the cursor was on when the connection went, to come back to it.
    int m_rowBeforeLoss = -1;
};

extern QPointer<TF_Aprovacao_Solicitacao_Novo> F_Aprovacao_Solicitacao_Novo;

} // namespace talix
