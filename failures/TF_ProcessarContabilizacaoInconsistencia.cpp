/*
 * Lists the rows of one fixed query in a grid and prints them through a banded report. The
 * constructor does all the setup: it creates the query, data source and grid, lays out the report,
 * opens the query, and then sets texts and heading strings. Grid and report share the single
 * query, the report by way of DS_Inconsistencia. Report labels start with empty text and are
 * filled from two places: retranslateUi looks up the fixed captions by element name, and a
 * beforePrint handler writes the company and the period. The report must therefore exist before
 * retranslateUi runs.
 */
#include "failures/TF_ProcessarContabilizacaoInconsistencia.h"

#include "data/Helpers.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/Query.h"
#include "failures/FailuresSql.h"
#include "framework/controls/Editors.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/Grids.h"
#include "framework/report/ReportPainter.h"

#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

// A QPointer goes back to null by itself when the form is destroyed, so it can be tested before
// use.
QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

// Draws the button's icon in code, on a transparent 16 x 16 pixmap. The outlines sit on half
// coordinates so that the one-pixel pen fills whole pixels despite antialiasing: a vertical edge
// at 4.5 covers 4 to 5. The order matters too, since the lower sheet has to overlap the body
// painted before it.
QIcon glifoImpressora()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5)); // paper in
    p.setBrush(QColor(150, 155, 170));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4.5)); // paper out
    p.setPen(QColor(0, 150, 0));
    p.drawPoint(QPointF(12.5, 8.5));
    return {pixmap};
}

// Element names of the report's fixed texts.
const QString kTitulo = u"ppLabelTitulo"_s;

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(u"F_ProcessarContabilizacaoInconsistencia"_s);
    setClientSize(885, 560);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    addToolDivider();
    B_Imprime = addToolButton(u"B_Imprime"_s, QString(), 65, 26);
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Imprime->setIcon(glifoImpressora());
    B_Imprime->setIconSize(QSize(10, 10));
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { guarded([this] { B_ImprimeClick(); }); });

    // Query, data source and grid are raw pointers without a delete: they are handed a parent in
    // the Qt object tree, which disposes of them. Only the report is held by a unique_ptr.
    Q_Inconsistencia = new db::Query(&dataBase(), this);
    Q_Inconsistencia->setObjectName(u"Q_Inconsistencia"_s);
    Q_Inconsistencia->setSql(failuressql::Inconsistencia);
    DS_Inconsistencia = new db::DataSource(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(u"DS_Inconsistencia"_s);

    cxGrid1 = new CxGrid(clientArea());
    cxGrid1->setObjectName(u"cxGrid1"_s);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);

    // Must come before retranslateUi below, which dereferences Relatorio to fill the captions.
    criaRelatorio();

    Q_Inconsistencia->open();
    cxGrid1->setQuery(Q_Inconsistencia);
    cxGrid1->horizontalHeader()->setStretchLastSection(true); // the description takes the rest
    retranslateUi();
    // The footer count hangs on the CODIGO_EMPRESA column, which retranslateUi has just defined
    // through setColumns.
    cxGrid1->setFooterCount(u"CODIGO_EMPRESA"_s, u"Total:,0"_s);

    FormCreate();
}

// Defaulted here and not in the header, because unique_ptr needs the complete report::Report type
// to delete it. Members go before the base class deletes child objects, so the report is gone
// before the data source it points to.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// Takes the heading strings once, at construction. A form left open past midnight keeps the server
// date of the day it was created.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    const QString de = DataServidor().date().toString(u"dd/MM/yyyy"_s);
    const QString ate = DataServidor().date().toString(u"dd/MM/yyyy"_s);
    sPeriodoContabil = de + u" a "_s + ate;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
    TF_Single_Form5::FormShow();
}

// Uses B_Imprime, cxGrid1 and Relatorio without a null check, so the constructor may call it only
// after all three exist. It can run again at any later time, since it only overwrites texts and
// column definitions.
void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));

    auto column = [](const QString &field, const QString &title, int width) {
        db::ColumnSpec c;
        c.fieldName = field;
        c.title = title;
        c.width = width;
        c.titleAlignment = Qt::AlignCenter;
        return c;
    };
    // The description passes -1 instead of a width, because the constructor stretches the last
    // section over the remaining space. It has to stay the last column for that.
    cxGrid1->setColumns({column(u"CODIGO_EMPRESA"_s, tr("Empresa"), 76),
                         column(u"DATA"_s, tr("Data"), 74), column(u"CHAVE"_s, tr("Chave"), 69),
                         column(u"ESPECIE"_s, tr("Espécie"), 126),
                         column(u"DOCUMENTO"_s, tr("Documento"), 146),
                         column(u"DESCRICAO"_s, tr("Descrição"), -1)});

    // The names must match those given to the elements in criaRelatorio, letter for letter.
    const QList<std::pair<QString, QString>> textos = {
        {kTitulo, tr("Relação Inconsistências Contabilização")},
        {u"ppLabelEmpresa"_s, tr("Empresa:")},
        {u"ppLabelPeriodo"_s, tr("Período:")},
        {u"ppColEmpresa"_s, tr("Empresa")},
        {u"ppColData"_s, tr("Data")},
        {u"ppColChave"_s, tr("Chave")},
        {u"ppColEspecie"_s, tr("Espécie")},
        {u"ppColDocumento"_s, tr("Documento")},
        {u"ppColDescricao"_s, tr("Descrição")},
        {u"ppLabelRodape"_s, tr("Talix - Sistemas Corporativos - RB")},
        {u"ppLabelEmissao"_s, tr("Emissão:")},
        {u"ppLabelPagina"_s, tr("Pag.:")},
    };
    // A name without an element is skipped silently, so a misspelt one shows up only as a blank
    // caption on paper.
    for (const auto &[name, text] : textos)
        if (report::Element *e = Relatorio->element(name))
            e->setText(text);
}

// Lays out page header, detail and page footer, with positions in millimetres. Captions are
// created empty and get their text from retranslateUi.
void TF_ProcessarContabilizacaoInconsistencia::criaRelatorio()
{
    using report::BandKind;
    Relatorio = std::make_unique<report::Report>();
    Relatorio->setPageSizeMm(QSizeF(210.079, 296.863));
    Relatorio->setOrientation(QPageLayout::Portrait);
    Relatorio->setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    Relatorio->setDataSource(DS_Inconsistencia);
    Relatorio->setDocumentName(u"Relatorio"_s);
    // The handler is needed because FormCreate fills the strings only after this layout is built.
    // Capturing this is fine for the report's lifetime, as the form owns the report.
    Relatorio->beforePrint.add([this](report::Report &) { RelatorioBeforePrint(); });

    const double largura = 202.142;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    report::Band &cabecalho = Relatorio->addBand(BandKind::PageHeader, 38.1, u"ppHeaderBand1"_s);
    // The width is written as right edge minus left edge: 196.850 - 99.748 = 97.102, so the
    // right-aligned title ends at 196.850.
    cabecalho.addLabel(kTitulo, QString(), QRectF(99.748, 9.5, 196.850 - 99.748, 7.0))
        .setFont(14, true)
        .setAlignment(direita);
    cabecalho.addRule(u"ppLine1"_s, 18.256, 0, largura);
    cabecalho.addLabel(u"ppLabelEmpresa"_s, QString(), QRectF(0.794, 20.638, 0, 0))
        .setFont(9, false, true);
    cabecalho.addLabel(u"ppLabelPeriodo"_s, QString(), QRectF(2.117, 25.4, 0, 0))
        .setFont(9, false, true);
    // These two elements are kept by pointer because their text changes per print. The pointers
    // belong to the report and die with it.
    pplbEmpresa =
        &cabecalho.addLabel(u"pplbEmpresa"_s, QString(), QRectF(15.61, 20.638, largura - 15.61, 0))
             .setFont(9, false, true);
    pplbPeriodo =
        &cabecalho.addLabel(u"pplbPeriodo"_s, QString(), QRectF(15.61, 25.4, largura - 15.61, 0))
             .setFont(9, false, true);
    cabecalho.addRule(u"ppLine2"_s, 32.808, 0, largura);
    cabecalho.addRule(u"ppLine3"_s, 37.306, 0, largura);
    const QList<std::pair<QString, double>> colunas = {
        {u"ppColEmpresa"_s, 0.794},  {u"ppColData"_s, 13.229},      {u"ppColChave"_s, 40.217},
        {u"ppColEspecie"_s, 49.477}, {u"ppColDocumento"_s, 86.519}, {u"ppColDescricao"_s, 107.95},
    };
    for (const auto &[name, x] : colunas)
        cabecalho.addLabel(name, QString(), QRectF(x, 33.338, 0, 0)).setFont(8);

    // Fields share the left edges of the headings where the text is left-aligned, such as DATA at
    // 13.229. CHAVE is right-aligned in a box from 30.956 to 48.419, hence its heading starts
    // further right, at 40.217.
    report::Band &detalhe = Relatorio->addBand(BandKind::Detail, 3.704, u"ppDetailBand1"_s);
    detalhe.addField(u"ppDBCodigoEmpresa"_s, u"CODIGO_EMPRESA"_s, QRectF(0.529, 0, 11.113, 3.704))
        .setFont(8)
        .setAlignment(direita);
    detalhe.addField(u"ppDBData"_s, u"DATA"_s, QRectF(13.229, 0, 16.933, 3.704)).setFont(8);
    detalhe.addField(u"ppDBChave"_s, u"CHAVE"_s, QRectF(30.956, 0, 17.463, 3.704))
        .setFont(8)
        .setAlignment(direita);
    detalhe.addField(u"ppDBEspecie"_s, u"ESPECIE"_s, QRectF(49.213, 0, 35.983, 3.704)).setFont(8);
    detalhe.addField(u"ppDBDocumento"_s, u"DOCUMENTO"_s, QRectF(86.519, 0, 20.638, 3.704))
        .setFont(8);
    detalhe.addField(u"ppDBDescricaoErro"_s, u"DESCRICAO_ERRO"_s, QRectF(107.95, 0, 85.461, 3.704))
        .setFont(8)
        .setStretch(true);

    report::Band &rodape = Relatorio->addBand(BandKind::PageFooter, 5.027, u"ppFooterBand1"_s);
    rodape.addRule(u"ppLine4"_s, 0, 0, largura);
    rodape.addLabel(u"ppLabelRodape"_s, QString(), QRectF(0, 1.0, 0, 0)).setFont(9);
    rodape.addLabel(u"ppLabelEmissao"_s, QString(), QRectF(138.377, 1.0, 0, 0)).setFont(9);
    rodape.addSystem(u"ppSystemData"_s, report::SystemValue::Date, QRectF(153.723, 1.0, 0, 0))
        .setFont(9);
    rodape.addLabel(u"ppLabelPagina"_s, QString(), QRectF(178.859, 1.0, 0, 0)).setFont(9);
    // the right edge stays at its place whatever the number of digits
    rodape
        .addSystem(u"ppSystemPagina"_s, report::SystemValue::PageNumber, QRectF(194.998, 1.0, 0, 0))
        .setFont(9)
        .setAlignment(direita);
}

// Runs from the report's beforePrint event and relies on the pointers set in criaRelatorio.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    Relatorio->print();
}

int TF_ProcessarContabilizacaoInconsistencia::exportReportPdf(const QString &fileName)
{
    return Relatorio->exportPdf(fileName);
}

int TF_ProcessarContabilizacaoInconsistencia::previewReport()
{
    return Relatorio->preview(this);
}

} // namespace talix
