#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace talix {

class SpeedButton;

// The window every failure of a module window ends in: the server turns the raw text of its
// own failures into the message shown, and the raw text stays at hand for copying to support.
// A failure the module worded itself (ModuleError) is shown as it is. A failed online
// accounting run shows its inconsistencies instead.
class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    // The raw message of the error on screen.
    QString sMensagemTecnica;

    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    SpeedButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The application object's exception handler.
    void Translate(const std::exception &e);
    // What a lost connection shows.
    static QString textoConexaoPerdida();

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // What the copy puts on the clipboard.
    QString informacoesTecnicas() const;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi();

private:
    QString mensagemExibida(const QString &raw) const;
    void mostra(const QString &raw, QString shown);
    // Whether the run's inconsistencies were shown.
    bool processaInconsistenciaContabil();
};

extern QPointer<TF_Erro> F_Erro;

} // namespace talix
