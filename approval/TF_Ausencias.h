#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace talix {

// The user's current and future absences, each with the colleague who decides their waiting
// requests meanwhile: listed, entered, changed and removed. A refused change keeps what was
// typed in the editors.
class TF_Ausencias : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Ausencias(QWidget *parent = nullptr);

    QTreeWidget *Lista;
    QLabel *lblDe, *lblAte, *lblSubstituto, *lblObservacao;
    QDateEdit *De, *Ate;
    QLineEdit *Substituto, *Observacao;
    QToolButton *b_pesquisa;
    QPushButton *B_Incluir, *B_Alterar, *B_Excluir, *B_Fechar;

    // Reads the list again, keeping the absence `id` current when it is still there.
    void reload(qint64 id = -1);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Row
    {
        qint64 id = -1;
        QDate inicio, fim;
        QString substituto, observacao;
    };
    QList<Row> m_rows;

    void retranslateUi();
    void showCurrent();
    const Row *current() const;
    bool checkEditors();
    void chooseSubstitute();
    void add();
    void change();
    void remove();
    // The refusal in the user's words; false when the error is no refusal of ours.
    bool tellRefusal(const QString &sqlState, const QString &message);
    void tellChangedMeanwhile();
};

} // namespace talix
