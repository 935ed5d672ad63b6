#pragma once

// The filter builder of the list windows: a criterion written freely or put together with
// operator buttons, and an ordering picked from the list's columns. OK checks the criterion on
// the server and hands back the list's new statement.

#include "dbaccess/Types.h"
#include "framework/windows/BaseForms.h"

#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace talix::db {
class Query;
}

namespace talix {

class SpeedButton;

class TF_FiltroGlobal : public FormBase
{
    Q_OBJECT
public:
    // One parameter of the list query as it was when the filter started.
    struct ParameterValue
    {
        QVariant value;
        QString name;
        db::FieldType dataType = db::FieldType::Unknown;
    };

    // A column of the list as the builder offers it.
    struct Campo
    {
        QString name;
        db::FieldType type = db::FieldType::Unknown;
    };
    static QList<Campo> camposDe(const db::Query &query);

    explicit TF_FiltroGlobal(QWidget *parent = nullptr);
    ~TF_FiltroGlobal() override;

    db::Query *MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    QList<ParameterValue> ParametersValues;
    int ParametersCount = 0;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    // The columns offered when the list query has none (its last statement failed to open):
    // those of the last statement that opened, kept by the list window.
    QList<Campo> CamposUltimaAbertura;

    // The statement to run: on OK (or at once when `Oculto`) the one built, on Cancel the
    // list query's current one. A hidden run whose check fails has shown its message and
    // throws Abort. A list still receiving rows stops receiving them when the check runs;
    // when its statement stays as it was, it is read again before this returns.
    QString Filtro(db::Query *MainTable, bool Oculto);

    // The chosen ordering entries as a comma-separated list, the form the list keeps.
    QString orderingText() const;
    void setOrderingText(const QString &commaText);

    SpeedButton *B_OK;
    SpeedButton *B_Cancela;
    db::Query *Query1;
    QTabWidget *PageControl1;
    QWidget *TabCriterio;
    QWidget *TabClassificacao;
    QLabel *LabelCampos;
    QListWidget *ListFieldWhere;
    QGroupBox *GroupOperadores;
    SpeedButton *SpeedButton1;  // &Limpar
    SpeedButton *SpeedButton2;  // &Restaurar
    SpeedButton *SpeedButton3;  // =
    SpeedButton *SpeedButton4;  // (
    SpeedButton *SpeedButton5;  // )
    SpeedButton *SpeedButton6;  // <>
    SpeedButton *SpeedButton7;  // Iniciado por
    SpeedButton *SpeedButton8;  // OU
    SpeedButton *SpeedButton9;  // E
    SpeedButton *SpeedButton10; // Finalizado por
    SpeedButton *SpeedButton11; // Contendo
    SpeedButton *SpeedButton12; // Período
    SpeedButton *SpeedButton13; // <=
    SpeedButton *SpeedButton14; // <
    SpeedButton *SpeedButton15; // >=
    SpeedButton *SpeedButton16; // >
    QLabel *LabelCriterio;
    QPlainTextEdit *MemoWhere;
    QLabel *LabelCamposOrdem;
    QListWidget *ListFieldOrder;
    QLabel *LabelClassificar;
    QListWidget *ListFieldOrderSelect;
    QPushButton *B_adiciona;
    QPushButton *B_Remove;
    QCheckBox *ckDesc;

    void B_OKClick();
    void B_CancelaClick();
    void B_adicionaClick();
    void B_RemoveClick();

    // The value typed for the column chosen in ListFieldWhere, as the criterion writes it.
    QString FormataValor(const QString &valor);
    void Expressao(const QString &titulo, const QString &operador);
    // 1 starts with, 2 contains, 3 ends with.
    void ExpressaoLike(int tipo);
    void Periodo();

protected:
    void retranslateUi() override;

private:
    SpeedButton *operatorButton(const QString &name);
    void appendPiece(const QString &piece);
    // The chosen column of ListFieldWhere; empty when none.
    QString campoSelecionado() const;
    db::FieldType tipoDoCampo(const QString &campo) const;
    // The list stopped receiving rows so that the check could run, and keeps its statement:
    // it reads them again from the start, back on the row it was on when that row comes
    // back as near the start as it was.
    void releLista();

    QList<Campo> m_campos;
    bool m_listaInterrompida = false;
    int m_linhaLista = -1;
    QList<QVariant> m_valoresLinha;
};

} // namespace talix
