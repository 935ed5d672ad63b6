#pragma once

#include "framework/windows/BaseForms.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace talix {

namespace db {
class DataSource;
class Query;
} // namespace db

namespace report {
class Element;
class Report;
} // namespace report

class CxGrid;
class SpeedButton;

// The inconsistencies a failed online accounting run left in the work table, listed and
// printable with the company and the date in the heading.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    db::Query *Q_Inconsistencia;
    db::DataSource *DS_Inconsistencia;
    CxGrid *cxGrid1;
    SpeedButton *B_Imprime;

    std::unique_ptr<report::Report> Relatorio;
    report::Element *pplbEmpresa = nullptr;
    report::Element *pplbPeriodo = nullptr;

    virtual void B_ImprimeClick();
    void RelatorioBeforePrint();

    // The report as a PDF file, and in the preview window (pages printed / dialog result).
    int exportReportPdf(const QString &fileName);
    int previewReport();

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void FormCreate();
    void criaRelatorio();
};

extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

} // namespace talix
