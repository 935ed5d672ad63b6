/*
 * Shows a request's attachments in a grid over a query with cached updates and carries them
 * through the request's editing. load() reads the rows by the request's key. add(), remove() and
 * edits in the grid then change the cache, and save() posts the open row, gives new rows their key
 * and applies the lot. After that saved() settles the cache, or cancel() drops the changes. The
 * window must call save() once the request has its key, and saved() once the transaction has
 * committed. view() stands apart: it writes the current row's content to a file and hands that to
 * the desktop.
 */
#include "requests/AttachmentsPanel.h"

#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/DataSource.h"
#include "framework/controls/Editors.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/windows/TF_DetailGrid2.h"
#include "requests/AttachmentFiles.h"
#include "requests/RequestsSql.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// The supplier flag of an attachment: a check box, a click on it posts the row.
class CheckColumnDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Drawn in two passes: the style paints the cell without its text, which keeps the background
    // and selection, then the check box indicator goes on top.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // initStyleOption() fills the text from the model, so it is cleared after that call;
        // otherwise the number would show beside the box.
        cell.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        QStyleOptionButton box;
        box.state = option.state & QStyle::State_Enabled;
        box.state |= isChecked(index) ? QStyle::State_On : QStyle::State_Off;
        box.rect = checkRect(option, style, view);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, view);
    }

    // Without an editor, a double click or a key opens no number field over the box. The cell
    // still has to be editable in its flags, as editorEvent() tests them.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        return nullptr;
    }

    // Toggles on the release of a mouse button inside the box and leaves other events to the view.
    // A value of 1 becomes 0; anything else, null included, becomes 1.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The type test has to come before the cast to QMouseEvent below, which holds for mouse
        // events alone.
        if (event->type() != QEvent::MouseButtonRelease || !(index.flags() & Qt::ItemIsEditable))
            return false;
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!checkRect(option, style, view).contains(mouse->position().toPoint()))
            return false;
        return model->setData(index, isChecked(index) ? 0.0 : 1.0, Qt::EditRole);
    }

private:
    // Exactly 1 counts as checked; a null converts to 0 and shows unchecked.
    static bool isChecked(const QModelIndex &index)
    {
        return index.data(Qt::EditRole).toDouble() == 1;
    }
    // Shared by paint() and editorEvent(), so the area that reacts is the area drawn. A 16 by 16
    // indicator in a cell 110 wide and 24 high sits 47 from the left and 4 from the top.
    static QRect checkRect(const QStyleOptionViewItem &option, QStyle *style, const QWidget *view)
    {
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view);
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
    }
};

// A file name column: shown without the characters that would disguise it.
class FileNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes the display alone: the model keeps the stored name, so code that reads the field for
    // a message must call visibleFileName() itself, as remove() does.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return visibleFileName(QStyledItemDelegate::displayText(value, locale));
    }
};

} // namespace

AttachmentsPanel::AttachmentsPanel(std::function<const db::Query *()> request, const QFont &font,
                                   QWidget *parent)
    : QWidget(parent), m_request(std::move(request))
{
    setFont(font);
    UPD_Anexos.modifySql = requestssql::UPD_Anexos_Modify;
    UPD_Anexos.deleteSql = requestssql::UPD_Anexos_Delete;
    UPD_Anexos.insertSql = requestssql::UPD_Anexos_Insert;
    Q_Anexos = new db::Query(&dataBase(), this);
    Q_Anexos->setObjectName(u"Q_Anexos"_s);
    Q_Anexos->setSql(requestssql::Q_Anexos);
    Q_Anexos->param(u"ano_solicitacao"_s).setDataType(db::FieldType::Float);
    Q_Anexos->param(u"numero_solicitacao"_s).setDataType(db::FieldType::Float);
    // From here post() and deleteRecord() change the cache only; the statements of UPD_Anexos run
    // when save() applies the updates.
    Q_Anexos->setCachedUpdates(true);
    Q_Anexos->setUpdateObject(&UPD_Anexos);
    DS_Anexos = new db::DataSource(Q_Anexos, this);

    cxGrid5 = new CxGrid(this);
    cxGrid5->setObjectName(u"cxGrid5"_s);
    cxGrid5->setQuery(Q_Anexos);
    // Delegates go by position: 1 is NOME_ARQUIVO and 2 is ENVIAR_FORNECEDOR in the list
    // retranslateUi() sets. Reordering the columns there means changing these numbers too.
    cxGrid5->setItemDelegateForColumn(1, new FileNameDelegate(cxGrid5));
    cxGrid5->setItemDelegateForColumn(2, new CheckColumnDelegate(cxGrid5));
    cxGrid5->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel_Anexos"_s);
    panel->setFixedWidth(34);
    auto button = [&](const QString &name, QStyle::StandardPixmap icon) {
        auto *b = new SpeedButton(name, panel);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIcon(style()->standardIcon(icon));
        b->setFixedSize(28, 28);
        return b;
    };
    B_AdicionaAnexo = button(u"B_AdicionaAnexo"_s, QStyle::SP_FileDialogNewFolder);
    B_ExcluiAnexo = button(u"B_ExcluiAnexo"_s, QStyle::SP_TrashIcon);
    B_VisualizaAnexo = button(u"B_VisualizaAnexo"_s, QStyle::SP_DialogOpenButton);
    auto *buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(3, 0, 3, 0);
    buttons->addWidget(B_AdicionaAnexo);
    buttons->addWidget(B_ExcluiAnexo);
    buttons->addWidget(B_VisualizaAnexo);
    buttons->addStretch(1);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(cxGrid5, 1);
    h->addWidget(panel);

    VisualizaAnexo1 = new QAction(this);
    VisualizaAnexo1->setObjectName(u"VisualizaAnexo1"_s);
    connect(B_AdicionaAnexo, &QToolButton::clicked, this, [this] { guarded([this] { add(); }); });
    connect(B_ExcluiAnexo, &QToolButton::clicked, this, [this] { guarded([this] { remove(); }); });
    connect(B_VisualizaAnexo, &QToolButton::clicked, this, [this] { guarded([this] { view(); }); });
    connect(VisualizaAnexo1, &QAction::triggered, this, [this] { guarded([this] { view(); }); });
    // a double click on what cannot be edited there opens the attachment
    connect(cxGrid5, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The second test serves makeViewOnly(): with the triggers off no cell opens an editor, so
        // a double click on the description shows the file as well.
        if (!(index.flags() & Qt::ItemIsEditable) ||
            cxGrid5->editTriggers() == QAbstractItemView::NoEditTriggers)
            guarded([this] { view(); });
    });
    // opening one only shows it
    TF_DetailGrid2::keepInViewMode(B_VisualizaAnexo);
    TF_DetailGrid2::keepInViewMode(VisualizaAnexo1);
    retranslateUi();
}

// The query is a child object, deleted by the base class destructor after the member UPD_Anexos is
// gone, so it is closed here while its update object still exists.
AttachmentsPanel::~AttachmentsPanel()
{
    Q_Anexos->close();
}

// The parameters hide the methods of the same names, hence this->add() and this->remove(). Call it
// once per pair of actions: a second call would connect them again and run each command twice.
void AttachmentsPanel::useMenu(QMenu *menu, QAction *add, QAction *remove)
{
    menu->addAction(VisualizaAnexo1);
    connect(add, &QAction::triggered, this, [this] { guarded([this] { this->add(); }); });
    connect(remove, &QAction::triggered, this, [this] { guarded([this] { this->remove(); }); });
}

void AttachmentsPanel::retranslateUi()
{
    B_AdicionaAnexo->setToolTip(tr("Adiciona Anexo"));
    B_ExcluiAnexo->setToolTip(tr("Exclui Anexo"));
    B_VisualizaAnexo->setToolTip(tr("Visualizar Anexo"));
    VisualizaAnexo1->setText(tr("Visualiza Anexo"));
    // The two columns that end in true are the two UPD_Anexos_Modify writes back; another editable
    // column would need its field in that statement.
    cxGrid5->setColumns({
        {u"OBSERVACAO"_s, tr("Descrição"), 225, Qt::AlignCenter, true},
        {u"NOME_ARQUIVO"_s, tr("Nome Arquivo"), 185},
        {u"ENVIAR_FORNECEDOR"_s, tr("Envia p/ Fornecedor"), 110, Qt::AlignCenter, true},
        {u"USUARIO"_s, tr("Usuário"), 85},
        {u"DATA"_s, tr("Data"), 75},
    });
}

// False when there is no request at all, so callers need no null test of their own before asking.
bool AttachmentsPanel::editing() const
{
    const db::Query *request = m_request();
    return request && (request->state() == db::DataSetState::Edit ||
                       request->state() == db::DataSetState::Insert);
}

// Does not ask editing(), so it works on a request that is only shown. Name and content come from
// the query's row, so a file added but not yet saved opens too.
void AttachmentsPanel::view()
{
    if (!Q_Anexos->isActive() || Q_Anexos->isEmpty() || Q_Anexos->currentRow() < 0)
        return;
    // Declared outside the block so that the busy cursor ends with the writing, before the desktop
    // is called or a message waits for the user.
    QString path;
    {
        const BusyCursor busy;
        path = writeAttachmentFile(Q_Anexos->fieldByName(u"NOME_ARQUIVO"_s).asString(),
                                   Q_Anexos->fieldByName(u"ANEXO"_s).asBlob());
    }
    if (!openAttachmentFile(path, window()))
        prompts::message(
            tr("Não há aplicativo que abra este arquivo. Ele foi gravado em:\n%1").arg(path),
            prompts::Icon::Information);
}

// A value of 2.5 gives 2,621,440 bytes. A missing entry, text that is no number, zero or a
// negative value gives the default, 10,485,760 bytes.
qint64 AttachmentsPanel::maxFileSize()
{
    const QSettings settings(TDataModule_Library::settingsFile(), QSettings::IniFormat);
    bool ok = false;
    const double mb = settings.value(u"Anexos/tamanho_maximo_mb"_s).toDouble(&ok);
    return qint64((ok && mb > 0 ? mb : 10) * 1024 * 1024);
}

// The checks that can refuse a file come before append(), so a refused file leaves no half-filled
// row in the grid. Cancelling the file dialog just returns.
void AttachmentsPanel::add()
{
    if (!editing())
        throw Abort(); // a request that only shows
    const QString file = prompts::openFileName(tr("Adiciona Anexo"));
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    const qint64 limite = maxFileSize();
    const auto mb = [](qint64 bytes) {
        return QLocale().toString(double(bytes) / (1024 * 1024), 'f', 1);
    };
    // Tested before reading, so that a huge file is not loaded into memory. A file of exactly the
    // limit passes.
    if (info.size() > limite) {
        prompts::message(tr("O arquivo %1 tem %2 MB: o limite de um anexo é %3 MB.")
                             .arg(info.fileName(), mb(info.size()), mb(limite)),
                         prompts::Icon::Warning);
        throw Abort();
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(tr("Não foi possível ler o arquivo %1: %2").arg(file, in.errorString()));
    // Asks for one byte more than allowed: with a limit of 10,485,760 bytes, receiving 10,485,761
    // proves the file too large without reading the rest.
    const QByteArray content = in.read(limite + 1);
    if (content.size() > limite) { // grew after it was looked at
        prompts::message(
            tr("O arquivo %1 passa do limite de um anexo, %2 MB.").arg(info.fileName(), mb(limite)),
            prompts::Icon::Warning);
        throw Abort();
    }
    const QString nome = visibleFileName(info.fileName());
    const BusyCursor busy;
    const db::Query &record = *m_request();
    Q_Anexos->append();
    // A new request may have no key yet; the null is then copied here and save() replaces it.
    Q_Anexos->fieldByName(u"ano_solicitacao"_s)
        .setValue(record.fieldByName(u"ANO_SOLICITACAO"_s).value());
    Q_Anexos->fieldByName(u"numero_solicitacao"_s)
        .setValue(record.fieldByName(u"NUMERO_SOLICITACAO"_s).value());
    Q_Anexos->fieldByName(u"nome_arquivo"_s).setValue(nome);
    // Cuts at the last dot: "nota.fiscal.pdf" is described as "nota.fiscal". The user can change
    // it in the grid.
    Q_Anexos->fieldByName(u"observacao"_s).setValue(QFileInfo(nome).completeBaseName().left(250));
    Q_Anexos->fieldByName(u"anexo"_s).setValue(content);
    Q_Anexos->fieldByName(u"enviar_fornecedor"_s).setValue(0.0);
    // User and date fill the grid until the next load(); UPD_Anexos_Insert stores session_user and
    // CURRENT_DATE instead.
    Q_Anexos->fieldByName(u"usuario"_s).setValue(UsuarioAtual());
    Q_Anexos->fieldByName(u"data"_s).setValue(DataServidor().date());
    Q_Anexos->post();
}

void AttachmentsPanel::remove()
{
    if (!editing())
        throw Abort();
    if (!Q_Anexos->isActive() || Q_Anexos->isEmpty() || Q_Anexos->currentRow() < 0)
        return;
    if (prompts::question(
            tr("Exclui o anexo %1?")
                .arg(visibleFileName(Q_Anexos->fieldByName(u"NOME_ARQUIVO"_s).asString()))) !=
        prompts::Button::Yes)
        return;
    // Leaves the cache only; the row goes from the server when save() applies the updates.
    Q_Anexos->deleteRecord();
}

// The parameters are set between close() and open(), since the query runs with the values it has
// when opened.
void AttachmentsPanel::load(const db::Query &request)
{
    Q_Anexos->cancelUpdates();
    Q_Anexos->close();
    Q_Anexos->param(u"ano_solicitacao"_s)
        .setAsFloat(request.fieldByName(u"ANO_SOLICITACAO"_s).asFloat());
    Q_Anexos->param(u"numero_solicitacao"_s)
        .setAsFloat(request.fieldByName(u"NUMERO_SOLICITACAO"_s).asFloat());
    Q_Anexos->open();
}

void AttachmentsPanel::postTyped()
{
    if (Q_Anexos->state() == db::DataSetState::Edit ||
        Q_Anexos->state() == db::DataSetState::Insert)
        Q_Anexos->post();
}

void AttachmentsPanel::save(const db::Query &request)
{
    if (!Q_Anexos->isActive())
        return;
    // Comes before the test for pending updates, so that a description still being typed is saved
    // too.
    postTyped();
    if (!Q_Anexos->updatesPending())
        return;
    // files added to a new request take the key it was just given
    const QVariant ano = request.fieldByName(u"ANO_SOLICITACAO"_s).value();
    const QVariant numero = request.fieldByName(u"NUMERO_SOLICITACAO"_s).value();
    const int current = Q_Anexos->currentRow();
    // Rows that were read already have a key and are skipped. Two files added to a request that
    // becomes 2026/1234 both take 2026 and 1234 here.
    for (int row = 0; row < Q_Anexos->recordCount(); ++row) {
        Q_Anexos->moveTo(row);
        if (!Q_Anexos->fieldByName(u"ano_solicitacao"_s).isNull())
            continue;
        Q_Anexos->edit();
        Q_Anexos->fieldByName(u"ano_solicitacao"_s).setValue(ano);
        Q_Anexos->fieldByName(u"numero_solicitacao"_s).setValue(numero);
        Q_Anexos->post();
    }
    // The loop moved the cursor, so the user's row is restored; the range test covers having had
    // no current row.
    if (current >= 0 && current < Q_Anexos->recordCount())
        Q_Anexos->moveTo(current);
    Q_Anexos->applyUpdates();
}

// Not part of save(), because the transaction can still fail after it; the changes must stay
// pending until the commit.
void AttachmentsPanel::saved()
{
    Q_Anexos->commitUpdates();
}

// Drops the row being edited first, then the changes already posted to the cache.
void AttachmentsPanel::cancel()
{
    if (Q_Anexos->isActive()) {
        Q_Anexos->cancel();
        Q_Anexos->cancelUpdates();
    }
}

bool AttachmentsPanel::hasChanges() const
{
    return Q_Anexos->isActive() &&
           (Q_Anexos->updatesPending() || Q_Anexos->state() == db::DataSetState::Edit ||
            Q_Anexos->state() == db::DataSetState::Insert);
}

// The grid stays enabled for selecting and scrolling. Both locks are needed: the triggers stop the
// text editors, while the read-only model stops the check box, which is clicked without any
// trigger. No method here undoes this.
void AttachmentsPanel::makeViewOnly()
{
    B_AdicionaAnexo->setEnabled(false);
    B_ExcluiAnexo->setEnabled(false);
    B_VisualizaAnexo->setEnabled(true);
    cxGrid5->setEnabled(true);
    cxGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid5->queryModel()->setReadOnly(true);
}

} // namespace talix
