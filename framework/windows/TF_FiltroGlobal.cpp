/*
 * Turns a typed criterion and a picked ordering into a new statement for a list query, and tries
 * it on the server before handing it over. The caller sets SQL_MAINTABLE, the extra condition, the
 * criterion text and the ordering first, then calls Filtro, which copies the query's parameters
 * and columns and runs B_OKClick, either at once or from the dialog. B_OKClick builds two
 * statements from the same input: one is opened on Query1 as a check, the other is left in
 * ResultCommand. The operator buttons append text to MemoWhere, so the memo alone holds the
 * criterion.
 */
#include "framework/windows/TF_FiltroGlobal.h"

#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/controls/Editors.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/lookup/LookupSearch.h"
#include "framework/statements/FilterStatement.h"

#include <array>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Texts come out in row order, which matters for ListFieldOrderSelect: its first row is the first
// ordering key.
QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// The selected entry of a list, or null.
QListWidgetItem *chosen(const QListWidget *list)
{
    QListWidgetItem *item = list->currentItem();
    // Qt tracks the current item apart from the selection, so a list can have a current item that
    // is not highlighted. Both must agree before a button acts on it.
    return item && item->isSelected() ? item : nullptr;
}

// Reads a day-first date: "05/03/2024" fits the first format and "5/3/2024" the second. An
// impossible day such as "31/02/2024" fits neither and gives an invalid QDate, which callers must
// test for.
QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {u"dd/MM/yyyy"_s, u"d/M/yyyy"_s}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// Creates the widgets and connections with empty captions; the texts are set by the retranslateUi
// call at the end.
TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent) : FormBase(Generation::Classic, parent)
{
    setObjectName(u"F_FiltroGlobal"_s);
    B_OK = addToolButton(u"B_OK"_s, QString(), 76, 25);
    B_Cancela = addToolButton(u"B_Cancela"_s, QString(), 76, 25);
    // The check has its own query object, so trying a criterion never replaces the statement held
    // by the list's query.
    Query1 = new db::Query(&dataBase(), this);
    Query1->setObjectName(u"Query1"_s);

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *outer = new QVBoxLayout(clientArea());
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(PageControl1);

    // ---- criterion
    TabCriterio = new QWidget(PageControl1);
    TabCriterio->setObjectName(u"TabCriterio"_s);
    LabelCampos = new QLabel(TabCriterio);
    ListFieldWhere = new QListWidget(TabCriterio);
    ListFieldWhere->setObjectName(u"ListFieldWhere"_s);
    // Sorting also applies to items added later, so no code here has to choose a position for a
    // column.
    ListFieldWhere->setSortingEnabled(true);
    LabelCampos->setBuddy(ListFieldWhere);
    GroupOperadores = new QGroupBox(TabCriterio);
    GroupOperadores->setObjectName(u"GroupOperadores"_s);
    SpeedButton3 = operatorButton(u"SpeedButton3"_s);
    SpeedButton6 = operatorButton(u"SpeedButton6"_s);
    SpeedButton14 = operatorButton(u"SpeedButton14"_s);
    SpeedButton16 = operatorButton(u"SpeedButton16"_s);
    SpeedButton13 = operatorButton(u"SpeedButton13"_s);
    SpeedButton15 = operatorButton(u"SpeedButton15"_s);
    SpeedButton9 = operatorButton(u"SpeedButton9"_s);
    SpeedButton8 = operatorButton(u"SpeedButton8"_s);
    SpeedButton4 = operatorButton(u"SpeedButton4"_s);
    SpeedButton5 = operatorButton(u"SpeedButton5"_s);
    SpeedButton7 = operatorButton(u"SpeedButton7"_s);
    SpeedButton11 = operatorButton(u"SpeedButton11"_s);
    SpeedButton10 = operatorButton(u"SpeedButton10"_s);
    SpeedButton12 = operatorButton(u"SpeedButton12"_s);
    SpeedButton1 = operatorButton(u"SpeedButton1"_s);
    SpeedButton2 = operatorButton(u"SpeedButton2"_s);
    auto *ops = new QGridLayout(GroupOperadores);
    ops->setSpacing(2);
    const QList<QList<SpeedButton *>> rows = {
        {SpeedButton3, SpeedButton6, SpeedButton9, SpeedButton8},
        {SpeedButton14, SpeedButton16, SpeedButton4, SpeedButton5},
        {SpeedButton13, SpeedButton15},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            ops->addWidget(rows.at(r).at(c), r, c);
    ops->addWidget(SpeedButton7, 3, 0, 1, 2);
    ops->addWidget(SpeedButton11, 3, 2, 1, 2);
    ops->addWidget(SpeedButton10, 4, 0, 1, 2);
    ops->addWidget(SpeedButton12, 4, 2, 1, 2);
    ops->addWidget(SpeedButton1, 5, 0, 1, 2);
    ops->addWidget(SpeedButton2, 5, 2, 1, 2);
    LabelCriterio = new QLabel(TabCriterio);
    MemoWhere = new QPlainTextEdit(TabCriterio);
    MemoWhere->setObjectName(u"MemoWhere"_s);
    // Tab moves on to the next control instead of putting a tab character into the criterion.
    MemoWhere->setTabChangesFocus(true);
    LabelCriterio->setBuddy(MemoWhere);
    auto *criterio = new QGridLayout(TabCriterio);
    criterio->addWidget(LabelCampos, 0, 0);
    criterio->addWidget(ListFieldWhere, 1, 0);
    criterio->addWidget(GroupOperadores, 0, 1, 2, 1);
    criterio->addWidget(LabelCriterio, 2, 0, 1, 2);
    criterio->addWidget(MemoWhere, 3, 0, 1, 2);
    criterio->setRowStretch(1, 1);
    criterio->setRowStretch(3, 1);
    criterio->setColumnStretch(0, 1);
    PageControl1->addTab(TabCriterio, QString());

    // ---- ordering
    TabClassificacao = new QWidget(PageControl1);
    TabClassificacao->setObjectName(u"TabClassificacao"_s);
    LabelCamposOrdem = new QLabel(TabClassificacao);
    ListFieldOrder = new QListWidget(TabClassificacao);
    ListFieldOrder->setObjectName(u"ListFieldOrder"_s);
    ListFieldOrder->setSortingEnabled(true);
    LabelCamposOrdem->setBuddy(ListFieldOrder);
    LabelClassificar = new QLabel(TabClassificacao);
    // Left unsorted, unlike the two lists of available columns: the row order is the precedence of
    // the ordering keys.
    ListFieldOrderSelect = new QListWidget(TabClassificacao);
    ListFieldOrderSelect->setObjectName(u"ListFieldOrderSelect"_s);
    LabelClassificar->setBuddy(ListFieldOrderSelect);
    B_adiciona = new QPushButton(TabClassificacao);
    B_adiciona->setObjectName(u"B_adiciona"_s);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it and move a column by accident.
    B_adiciona->setAutoDefault(false);
    B_Remove = new QPushButton(TabClassificacao);
    B_Remove->setObjectName(u"B_Remove"_s);
    B_Remove->setAutoDefault(false);
    ckDesc = new QCheckBox(TabClassificacao);
    ckDesc->setObjectName(u"ckDesc"_s);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(B_adiciona);
    middle->addWidget(B_Remove);
    middle->addWidget(ckDesc);
    middle->addStretch();
    auto *classificacao = new QGridLayout(TabClassificacao);
    classificacao->addWidget(LabelCamposOrdem, 0, 0);
    classificacao->addWidget(ListFieldOrder, 1, 0);
    classificacao->addLayout(middle, 1, 1);
    classificacao->addWidget(LabelClassificar, 0, 2);
    classificacao->addWidget(ListFieldOrderSelect, 1, 2);
    classificacao->setColumnStretch(0, 1);
    classificacao->setColumnStretch(2, 1);
    PageControl1->addTab(TabClassificacao, QString());

    // The handlers can throw (Abort from B_OKClick, for one), so they are called through guarded
    // and not connected directly. The lambda takes no arguments, which lets signals that carry an
    // item use the same helper.
    auto on = [this](auto *sender, auto signal, auto handler) {
        connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    on(B_OK, &QToolButton::clicked, &TF_FiltroGlobal::B_OKClick);
    on(B_Cancela, &QToolButton::clicked, &TF_FiltroGlobal::B_CancelaClick);
    on(B_adiciona, &QPushButton::clicked, &TF_FiltroGlobal::B_adicionaClick);
    on(B_Remove, &QPushButton::clicked, &TF_FiltroGlobal::B_RemoveClick);
    // A double click makes the item current and selected, so the button's handler finds it through
    // chosen and needs no item passed in.
    on(ListFieldOrder, &QListWidget::itemDoubleClicked, &TF_FiltroGlobal::B_adicionaClick);
    on(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, &TF_FiltroGlobal::B_RemoveClick);
    on(SpeedButton12, &QToolButton::clicked, &TF_FiltroGlobal::Periodo);

    // The title is stored untranslated and goes through tr at each click, so the prompt follows
    // the language in use at that moment.
    auto comparison = [this](SpeedButton *button, const char *title, const QString &op) {
        connect(button, &QToolButton::clicked, this,
                [this, title, op] { guarded([&] { Expressao(tr(title), op); }); });
    };
    comparison(SpeedButton3, QT_TR_NOOP("Valor igual a"), u"="_s);
    comparison(SpeedButton6, QT_TR_NOOP("Diferente de"), u"<>"_s);
    comparison(SpeedButton14, QT_TR_NOOP("Menor que"), u"<"_s);
    comparison(SpeedButton16, QT_TR_NOOP("Maior que"), u">"_s);
    comparison(SpeedButton13, QT_TR_NOOP("Menor ou igual a"), u"<="_s);
    comparison(SpeedButton15, QT_TR_NOOP("Maior ou igual a"), u">="_s);
    // The pieces carry their own spaces, so a word such as AND cannot run into the text before or
    // after it.
    auto piece = [this](SpeedButton *button, const QString &text) {
        connect(button, &QToolButton::clicked, this,
                [this, text] { guarded([&] { appendPiece(text); }); });
    };
    piece(SpeedButton9, u" AND "_s);
    piece(SpeedButton8, u" OR "_s);
    piece(SpeedButton4, u" ( "_s);
    piece(SpeedButton5, u" ) "_s);
    const std::array<std::pair<SpeedButton *, int>, 3> patterns{
        {{SpeedButton7, 1}, {SpeedButton11, 2}, {SpeedButton10, 3}}};
    // The kinds are the values ExpressaoLike takes as tipo. The capture is written kind = kind
    // because a structured binding cannot be captured by plain name before C++20.
    for (const auto &[button, kind] : patterns)
        connect(button, &QToolButton::clicked, this,
                [this, kind = kind] { guarded([&] { ExpressaoLike(kind); }); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { MemoWhere->clear(); }); });
    // Puts back the criterion as it stood when Filtro started, dropping whatever was typed or
    // appended since.
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { guarded([this] { MemoWhere->setPlainText(StrWhere); }); });

    setClientSize(560, 400);
    // Must come last, since it uses nearly every widget created above. The class name is spelled
    // out because virtual dispatch inside a constructor would not reach a subclass anyway.
    TF_FiltroGlobal::retranslateUi();
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// The button is a child of GroupOperadores, so that box must exist before the first call. It
// stretches sideways to fill its grid cell but keeps its height.
SpeedButton *TF_FiltroGlobal::operatorButton(const QString &name)
{
    auto *b = new SpeedButton(name, GroupOperadores);
    b->setMinimumSize(44, 24);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

void TF_FiltroGlobal::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    // The tab numbers depend on the order of the addTab calls in the constructor; adding a tab in
    // front means changing them here.
    PageControl1->setTabText(0, tr("Critério de Seleção"));
    PageControl1->setTabText(1, tr("Classificação"));
    LabelCampos->setText(tr("Campos disponíveis"));
    LabelCamposOrdem->setText(tr("Campos disponíveis"));
    LabelClassificar->setText(tr("Classificar por"));
    LabelCriterio->setText(tr("Critério"));
    GroupOperadores->setTitle(tr("Operadores"));
    B_adiciona->setText(tr("&Adiciona >>"));
    B_Remove->setText(tr("<< &Remove"));
    ckDesc->setText(tr("Decrescente"));

    struct Caption
    {
        SpeedButton *button;
        QString text;
        QString hint;
    };
    // Buttons showing a symbol get a tooltip that names it; those captioned with words get an
    // empty one.
    const QList<Caption> captions = {
        {SpeedButton3, u"="_s, tr("Igual")},
        {SpeedButton6, u"<>"_s, tr("Diferente")},
        {SpeedButton14, u"<"_s, tr("Menor")},
        {SpeedButton16, u">"_s, tr("Maior")},
        {SpeedButton13, u"<="_s, tr("Menor ou Igual")},
        {SpeedButton15, u">="_s, tr("Maior ou Igual")},
        {SpeedButton9, tr("E"), QString()},
        {SpeedButton8, tr("OU"), QString()},
        {SpeedButton4, u"("_s, tr("Abre Parênteses")},
        {SpeedButton5, u")"_s, tr("Fecha Parênteses")},
        {SpeedButton7, tr("Iniciado por"), QString()},
        {SpeedButton11, tr("Contendo"), QString()},
        {SpeedButton10, tr("Finalizado por"), QString()},
        {SpeedButton12, tr("Período"), QString()},
        {SpeedButton1, tr("&Limpar"), QString()},
        {SpeedButton2, tr("&Restaurar"), QString()},
    };
    for (const Caption &c : captions) {
        // a lone "&" would be read as a mnemonic marker
        c.button->setText(c.text);
        c.button->setToolTip(c.hint);
    }
}

QString TF_FiltroGlobal::orderingText() const
{
    return filter::joinCommaText(itemTexts(ListFieldOrderSelect));
}

// Replaces the chosen entries. Call it before Filtro, which leaves these columns out of the
// available ones only once, at its start.
void TF_FiltroGlobal::setOrderingText(const QString &commaText)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(filter::splitCommaText(commaText));
}

// A query without fields gives an empty list, which Filtro takes as the sign to fall back on
// CamposUltimaAbertura.
QList<TF_FiltroGlobal::Campo> TF_FiltroGlobal::camposDe(const db::Query &query)
{
    QList<Campo> campos;
    for (int i = 0; i < query.fieldCount(); ++i)
        campos.append({query.field(i).name(), query.field(i).type()});
    return campos;
}

QString TF_FiltroGlobal::Filtro(db::Query *MainTable, bool Oculto)
{
    MTable = MainTable;
    // The values are copied, not read later from the list, so the check runs with the parameters
    // the list had when the filter started.
    ParametersValues.clear();
    ParametersCount = MTable->paramCount();
    for (int i = 0; i < ParametersCount; ++i) {
        const db::Param &p = MTable->paramAt(i);
        ParametersValues.append({p.value(), p.name(), p.dataType()});
    }

    m_campos = camposDe(*MTable);
    if (m_campos.isEmpty())
        m_campos = CamposUltimaAbertura;
    QStringList fields;
    for (const Campo &c : std::as_const(m_campos))
        fields.append(c.name);
    ListFieldWhere->clear();
    ListFieldWhere->addItems(fields);
    QStringList chosenColumns;
    // An entry can carry a direction as well as a column, so it is parsed before comparing;
    // otherwise a column chosen as descending would also be offered as available. The name
    // comparison is case-sensitive.
    for (const QString &entry : itemTexts(ListFieldOrderSelect)) {
        QString column;
        bool descending = false;
        filter::parseOrderingEntry(entry, &column, &descending);
        chosenColumns.append(column);
    }
    ListFieldOrder->clear();
    for (const QString &f : std::as_const(fields))
        if (!chosenColumns.contains(f))
            ListFieldOrder->addItem(f);

    // Taken before any editing, as the text SpeedButton2 restores.
    StrWhere = MemoWhere->toPlainText();

    QString result;
    if (Oculto) {
        // A failed hidden run gives the caller no statement to run, so a list that was stopped for
        // the check has to be read again here before the exception goes on.
        try {
            B_OKClick();
        } catch (...) {
            if (m_listaInterrompida)
                releLista();
            throw;
        }
        result = ResultCommand;
    } else {
        MemoWhere->setFocus();
        // When the check fails, B_OKClick throws before reaching done, so the dialog is not
        // accepted and ResultCommand is not used. Cancelling after such a failure still returns
        // the list's own statement.
        result = exec() == QDialog::Accepted ? ResultCommand : MTable->sqlText();
    }
    // With an unchanged statement the caller has no reason to run the list again, so a stopped
    // list would stay cut short. This also covers a failed check followed by Cancel.
    if (m_listaInterrompida && result.compare(MTable->sqlText(), Qt::CaseInsensitive) == 0)
        releLista();
    return result;
}

namespace {

QList<QVariant> valoresDaLinha(const db::Query &query, int row)
{
    QList<QVariant> values;
    for (int c = 0; c < query.fieldCount(); ++c)
        values.append(query.valueAt(row, c));
    return values;
}

} // namespace

void TF_FiltroGlobal::releLista()
{
    // Cleared first, so one interruption leads to one re-read even if opening the query throws.
    m_listaInterrompida = false;
    const BusyCursor busy;
    MTable->close();
    MTable->open();
    // Row 0 needs no search after reopening, and a negative value means there was no current row
    // to return to.
    if (m_linhaLista <= 0)
        return;
    // Found by its values, not its place: with no ordering the server may send the rows in
    // another order (a large table's scan starts where the stopped one ended).
    const int limite = m_linhaLista + MTable->rowsetSize();
    // The search stops one rowset past the old position, so it does not fetch a huge table for a
    // row that has moved far away. With old row 120 and a rowset of 50, rows 0 to 170 are tried.
    for (int row = 0; row <= limite; ++row) {
        // Rows are fetched only as the search reaches them. When there are no more, the list stays
        // where opening left it.
        if (row >= MTable->fetchedCount() && !MTable->fetchMore())
            return;
        // The whole row is compared, field by field. If several rows hold identical values, the
        // first one is taken, and a row changed on the server meanwhile is not found.
        if (valoresDaLinha(*MTable, row) == m_valoresLinha) {
            MTable->moveTo(row);
            return;
        }
    }
}

// Builds the statements, stops a list that is still receiving rows, tries the check, and accepts
// the dialog only if that opened. Filtro calls it directly in a hidden run, so it must not depend
// on the dialog being visible.
void TF_FiltroGlobal::B_OKClick()
{
    const QString condition = filter::combineCondition(MemoWhere->toPlainText(), CONDICAO_EXTRA);
    const filter::Statements statements =
        filter::buildStatements(SQL_MAINTABLE, condition, orderingText());
    // Set before the check has run, so it counts only once this method returns normally.
    ResultCommand = statements.result;

    if (MTable && MTable->isStreaming()) {
        // The check shares the connection with the list, which would first have to read every
        // row it still has to receive (a million of them on a large list).
        if (statements.result.compare(MTable->sqlText(), Qt::CaseInsensitive) == 0) {
            // the statement the list is running already: nothing to check or to run again
            done(QDialog::Accepted);
            return;
        }
        // Position and values are noted now because releLista closes and reopens the query, after
        // which the old row can only be recognised by its contents.
        m_linhaLista = MTable->currentRow();
        m_valoresLinha =
            m_linhaLista >= 0 ? valoresDaLinha(*MTable, m_linhaLista) : QList<QVariant>();
        // The return value decides whether Filtro has anything to read again.
        m_listaInterrompida = MTable->stopFetching();
    }

    Query1->close();
    Query1->setSqlText(statements.check);
    // Parameters are matched by name, and one that the check statement does not contain is
    // skipped. The type is set before the value.
    for (const ParameterValue &p : std::as_const(ParametersValues)) {
        if (db::Param *q = Query1->findParam(p.name)) {
            q->setDataType(p.dataType);
            q->setValue(p.value);
        }
    }
    try {
        // Opening is enough to make the server report an error in the criterion. The rows are not
        // wanted, so the query is closed at once.
        Query1->open();
        Query1->close();
    } catch (const std::exception &e) {
        Query1->close();
        // A database error supplies its text through message(); other exceptions only have what(),
        // read here as UTF-8.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        prompts::message(tr("Erro no filtro!") + u'\n' +
                             tr("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") + u'\n' +
                             (dbError ? dbError->message() : QString::fromUtf8(e.what())),
                         prompts::Icon::Error);
        // The user has already seen the message, so Abort carries no text. Throwing it also skips
        // the done call below, which would accept the filter.
        throw Abort();
    }
    done(QDialog::Accepted);
}

void TF_FiltroGlobal::B_CancelaClick()
{
    done(QDialog::Rejected);
}

void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem *item = chosen(ListFieldOrder);
    if (!item)
        return;
    // The direction is fixed at this moment. Ticking ckDesc later does not change entries already
    // chosen; the column has to be removed and added again.
    ListFieldOrderSelect->addItem(filter::orderingEntry(item->text(), ckDesc->isChecked()));
    // Deleting a QListWidgetItem also takes it out of its list, so the column is no longer offered
    // and cannot be chosen twice.
    delete item;
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem *item = chosen(ListFieldOrderSelect);
    if (!item)
        return;
    QString column;
    bool descending = false;
    // The direction is dropped here: only the bare column name returns to the available list.
    filter::parseOrderingEntry(item->text(), &column, &descending);
    ListFieldOrder->addItem(column);
    delete item;
}

QString TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem *item = chosen(ListFieldWhere);
    return item ? item->text() : QString();
}

// Adds at the end of the criterion wherever the caret is. A separate cursor leaves the user's
// caret position alone, and inserting through it keeps the memo's undo history, which setPlainText
// would clear.
void TF_FiltroGlobal::appendPiece(const QString &piece)
{
    QTextCursor cursor(MemoWhere->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(piece);
}

// Ignores case and gives Unknown for a name that is not found, the empty name included.
// FormataValor then passes the value through as typed.
db::FieldType TF_FiltroGlobal::tipoDoCampo(const QString &campo) const
{
    for (const Campo &c : m_campos)
        if (c.name.compare(campo, Qt::CaseInsensitive) == 0)
            return c.type;
    return db::FieldType::Unknown;
}

// Strings become quoted literals and dates become TO_DATE calls; for a date column, "5/3/2024"
// gives TO_DATE('05/03/2024', 'DD-MM-YYYY'). Other types are written as typed. An invalid date
// shows a message and throws Abort.
QString TF_FiltroGlobal::FormataValor(const QString &valor)
{
    const db::FieldType type = tipoDoCampo(campoSelecionado());
    if (type == db::FieldType::String)
        return filter::quoteLiteral(valor);
    if (type == db::FieldType::Date || type == db::FieldType::DateTime) {
        const QDate date = parseDate(valor);
        if (!date.isValid()) {
            prompts::message(tr("Data Inválida!") + u'\n' + tr("Estilo válido : DD/MM/AAAA"),
                             prompts::Icon::Error);
            throw Abort();
        }
        return u"TO_DATE('"_s + date.toString(u"dd/MM/yyyy"_s) + u"', 'DD-MM-YYYY')"_s;
    }
    return valor;
}

// Appends one comparison, column then operator then value, to the criterion. Nothing joins it to
// an earlier one: the user adds AND or OR with the other buttons. An empty answer adds nothing.
void TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString valor = prompts::inputBox(titulo, QString());
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        prompts::message(tr("Selecione um campo disponível!"), prompts::Icon::Error);
        return;
    }
    if (valor.isEmpty())
        return;
    const QString coluna = db::quoteIdentifier(campo);
    const QString op = operador.trimmed();
    // Converted before anything is appended, so a rejected date leaves the criterion untouched.
    const QString valorSql = FormataValor(valor);
    // a date typed for a column with a time of day means that whole day
    appendPiece(u' ' + (tipoDoCampo(campo) == db::FieldType::DateTime
                            ? filter::wholeDayComparison(coluna, op, valorSql)
                            : coluna + u' ' + op + u' ' + valorSql));
}

void TF_FiltroGlobal::ExpressaoLike(int tipo)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw InputError(tr("Nenhum campo foi selecionado !"));
    const QString titulo = tipo == 1   ? tr("Iniciado por")
                           : tipo == 2 ? tr("Contendo")
                                       : tr("Finalizado por");
    const QString valor = prompts::inputBox(titulo, QString());
    if (valor.isEmpty())
        return;
    QString v = valor.trimmed();
    // Doubling the quotes keeps the literal in one piece: with tipo 2, D'Avila becomes
    // '%D''Avila%'. A % or _ in the typed text still works as a LIKE wildcard.
    v.replace(u"'"_s, u"''"_s);
    const QString pattern = tipo == 1   ? u"'"_s + v + u"%'"_s
                            : tipo == 2 ? u"'%"_s + v + u"%'"_s
                                        : u"'%"_s + v + u"'"_s;
    // a number or a date is compared as the text it shows, as the search windows do
    appendPiece(u' ' +
                lookup::columnExpression(campo, tipoDoCampo(campo), lookup::CaseMode::Identical,
                                         u"Contendo"_s) +
                u" like "_s + pattern);
}

// Appends a range test that includes both ends, asking for the two values one after the other.
void TF_FiltroGlobal::Periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        prompts::message(tr("Selecione um campo disponível!"), prompts::Icon::Error);
        return;
    }
    // An invalid first date aborts here, before the second prompt appears.
    const QString inicial = FormataValor(prompts::inputBox(tr("Valor Inicial"), QString()));
    const QString final_ = FormataValor(prompts::inputBox(tr("Valor Final"), QString()));
    const QString coluna = db::quoteIdentifier(campo);
    // A plain BETWEEN would end at midnight as the last day begins: with 29/02/2024 as the end, a
    // row from 10:30 that day would be lost. Columns with a time of day therefore use the
    // whole-day form.
    appendPiece(u' ' + (tipoDoCampo(campo) == db::FieldType::DateTime
                            ? filter::wholeDaysBetween(coluna, inicial, final_)
                            : coluna + u" BETWEEN "_s + inicial + u" AND "_s + final_));
}

} // namespace talix
