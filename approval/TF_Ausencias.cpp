/*
 * Lets the current user keep their own absences, each a period with a substitute approver and a
 * remark. A list shows the rows read from the database, and making one current copies it into the
 * editors below. Adding or changing checks the editors, binds them to a statement, runs it and
 * reads the list again; deleting works from the current row alone. Change and delete also send the
 * row as it was read, and a count of zero rows is told as a change made in another session. The
 * constructor only builds the window: the list stays empty until reload runs.
 */
#include "approval/TF_Ausencias.h"

#include "approval/ApprovalSql.h"
#include "approval/ApproverSearch.h"
#include "data/Helpers.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

constexpr int kObservacaoMax = 500;

// The prefix keeps two sets of values apart in one statement: none for the values to write,
// "lido_" for those the list was read with. A statement bound here must have all four parameters
// under that prefix.
void bindRow(db::Query &q, const QString &prefix, const QDate &inicio, const QDate &fim,
             const QString &substituto, const QString &observacao)
{
    // Dates travel as ISO text, such as 2024-03-05, whatever the editors display.
    q.param(prefix + u"inicio"_s).setAsString(inicio.toString(Qt::ISODate));
    q.param(prefix + u"fim"_s).setAsString(fim.toString(Qt::ISODate));
    q.param(prefix + u"substituto"_s).setAsString(substituto);
    db::Param &obs = q.param(prefix + u"observacao"_s);
    obs.setDataType(db::FieldType::String);
    // An empty remark goes as null in both sets, so a row read without one is compared as null
    // too.
    if (observacao.isEmpty())
        obs.clear();
    else
        obs.setAsString(observacao);
}

} // namespace

TF_Ausencias::TF_Ausencias(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_Ausencias"_s);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(u"Lista"_s);
    Lista->setRootIsDecorated(false);
    Lista->setColumnCount(4);
    Lista->header()->setStretchLastSection(true);

    // Builds one date editor with its label. The label comes back through the reference, so the
    // member is set before retranslateUi needs it.
    auto dateEdit = [this](const QString &name, QLabel *&label) {
        label = new QLabel(this);
        label->setObjectName(u"lbl"_s + name);
        auto *edit = new QDateEdit(this);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(u"dd/MM/yyyy"_s);
        label->setBuddy(edit);
        return edit;
    };
    De = dateEdit(u"De"_s, lblDe);
    Ate = dateEdit(u"Ate"_s, lblAte);
    lblSubstituto = new QLabel(this);
    lblSubstituto->setObjectName(u"lblSubstituto"_s);
    Substituto = new QLineEdit(this);
    Substituto->setObjectName(u"Substituto"_s);
    Substituto->setReadOnly(true); // chosen in the search window, among those who confirm
    b_pesquisa = new QToolButton(this);
    b_pesquisa->setObjectName(u"b_pesquisa"_s);
    b_pesquisa->setText(u"..."_s);
    lblSubstituto->setBuddy(Substituto);
    lblObservacao = new QLabel(this);
    lblObservacao->setObjectName(u"lblObservacao"_s);
    Observacao = new QLineEdit(this);
    Observacao->setObjectName(u"Observacao"_s);
    Observacao->setMaxLength(kObservacaoMax);
    lblObservacao->setBuddy(Observacao);

    auto *period = new QHBoxLayout;
    period->addWidget(De);
    period->addWidget(lblAte);
    period->addWidget(Ate);
    period->addStretch();
    auto *who = new QHBoxLayout;
    who->addWidget(Substituto, 1);
    who->addWidget(b_pesquisa);
    auto *form = new QFormLayout;
    form->addRow(lblDe, period);
    form->addRow(lblSubstituto, who);
    form->addRow(lblObservacao, Observacao);

    B_Incluir = new QPushButton(this);
    B_Incluir->setObjectName(u"B_Incluir"_s);
    B_Alterar = new QPushButton(this);
    B_Alterar->setObjectName(u"B_Alterar"_s);
    B_Excluir = new QPushButton(this);
    B_Excluir->setObjectName(u"B_Excluir"_s);
    B_Fechar = new QPushButton(this);
    B_Fechar->setObjectName(u"B_Fechar"_s);
    // Push buttons in a dialog are auto-default, so Enter in the remark would otherwise press one
    // of them and could write a row.
    for (QPushButton *b : {B_Incluir, B_Alterar, B_Excluir, B_Fechar})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(B_Incluir);
    buttons->addWidget(B_Alterar);
    buttons->addWidget(B_Excluir);
    buttons->addStretch();
    buttons->addWidget(B_Fechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Lista, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Also fires when reload makes a row current, which is how the editors follow a saved row.
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this] { showCurrent(); });
    // The actions run inside guarded, which is where database errors they don't explain themselves
    // arrive.
    connect(b_pesquisa, &QToolButton::clicked, this,
            [this] { guarded([this] { chooseSubstitute(); }); });
    connect(B_Incluir, &QPushButton::clicked, this, [this] { guarded([this] { add(); }); });
    connect(B_Alterar, &QPushButton::clicked, this, [this] { guarded([this] { change(); }); });
    connect(B_Excluir, &QPushButton::clicked, this, [this] { guarded([this] { remove(); }); });
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::reject);

    const QDate today = QDate::currentDate();
    De->setDate(today);
    // Both ends count: from the 4th to the 10th makes seven days.
    Ate->setDate(today.addDays(6));
    retranslateUi();
    resize(620, 360);
}

void TF_Ausencias::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// The underlined letters D, T, S, O, I, L, X and F are all different. A translation has to keep
// them so, or Alt with a shared letter no longer goes straight to one control.
void TF_Ausencias::retranslateUi()
{
    setWindowTitle(tr("Ausências"));
    Lista->setHeaderLabels({tr("De"), tr("Até"), tr("Substituto"), tr("Observação")});
    lblDe->setText(tr("&De"));
    lblAte->setText(tr("a&té"));
    lblSubstituto->setText(tr("&Substituto"));
    b_pesquisa->setToolTip(tr("Escolher o substituto (F3)"));
    // Setting a button's text replaces its shortcut, so F3 has to come after the "..." given in
    // the constructor.
    b_pesquisa->setShortcut(QKeySequence(Qt::Key_F3));
    lblObservacao->setText(tr("&Observação"));
    B_Incluir->setText(tr("&Incluir"));
    B_Alterar->setText(tr("A&lterar"));
    B_Excluir->setText(tr("E&xcluir"));
    B_Fechar->setText(tr("&Fechar"));
}

// Makes the row with this id current. When no row has it, nothing is selected here.
void TF_Ausencias::reload(qint64 id)
{
    const BusyCursor busy;
    db::Query q(&dataBase());
    q.setSql(approvalsql::Ausencias);
    q.param(u"usuario"_s).setAsString(UsuarioAtual());
    q.open();
    // The old rows go only after the query has opened, so a failed read leaves the list as it was.
    m_rows.clear();
    Lista->clear();
    QTreeWidgetItem *keep = nullptr;
    for (q.first(); !q.eof(); q.next()) {
        Row r;
        r.id = q.fieldByName(u"ID_SUBSTITUTO"_s).asInteger();
        r.inicio = q.fieldByName(u"DATA_INICIO"_s).value().toDate();
        r.fim = q.fieldByName(u"DATA_FIM"_s).value().toDate();
        r.substituto = q.fieldByName(u"SUBSTITUTO"_s).asString();
        r.observacao = q.fieldByName(u"OBSERVACAO"_s).asString();
        const QString nome = q.fieldByName(u"NOME_SUBSTITUTO"_s).asString().trimmed();
        auto *item = new QTreeWidgetItem(
            Lista, QStringList{r.inicio.toString(u"dd/MM/yyyy"_s), r.fim.toString(u"dd/MM/yyyy"_s),
                               nome.isEmpty() ? r.substituto : u"%1 (%2)"_s.arg(nome, r.substituto),
                               r.observacao});
        // The item carries its row's index in m_rows, taken before the append: the first gets 0.
        // Sorting the items would not break the link, but reordering m_rows would.
        item->setData(0, Qt::UserRole, int(m_rows.size()));
        if (r.id == id)
            keep = item;
        m_rows.append(r);
    }
    for (int c = 0; c < 3; ++c)
        Lista->resizeColumnToContents(c);
    // Selecting waits until m_rows is full, because it triggers showCurrent, which looks the row
    // up there.
    if (keep)
        Lista->setCurrentItem(keep);
    // Enabled by there being rows, not by a selection, so change and remove still check for a
    // current one.
    const bool any = !m_rows.isEmpty();
    B_Alterar->setEnabled(any);
    B_Excluir->setEnabled(any);
}

// The pointer goes into m_rows and is good only until the next reload; null without a current
// item.
const TF_Ausencias::Row *TF_Ausencias::current() const
{
    const QTreeWidgetItem *item = Lista->currentItem();
    if (!item)
        return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    return i >= 0 && i < m_rows.size() ? &m_rows.at(i) : nullptr;
}

void TF_Ausencias::showCurrent()
{
    if (const Row *r = current()) {
        De->setDate(r->inicio);
        Ate->setDate(r->fim);
        Substituto->setText(r->substituto);
        Observacao->setText(r->observacao);
    }
}

// Tells the first problem found and moves the focus to where it can be mended. A single day is
// accepted, and so is a past start: on the 10th, the 1st to the 10th passes and the 1st to the 9th
// doesn't.
bool TF_Ausencias::checkEditors()
{
    QWidget *wrong = nullptr;
    QString text;
    if (Substituto->text().trimmed().isEmpty()) {
        text = tr("Escolha o substituto (F3).");
        // The field is read-only, so the focus goes to the button that fills it.
        wrong = b_pesquisa;
    } else if (Ate->date() < De->date()) {
        text = tr("O último dia da ausência não pode ser anterior ao primeiro.");
        wrong = Ate;
    } else if (Ate->date() < QDate::currentDate()) {
        text = tr("A ausência já terminou: informe um período que chegue a hoje ou depois.");
        wrong = Ate;
    }
    if (!wrong)
        return true;
    prompts::message(text, prompts::Icon::Warning);
    wrong->setFocus();
    return false;
}

void TF_Ausencias::chooseSubstitute()
{
    const QVariant chosen = chooseApprover();
    // Leaving the search without a choice keeps the substitute already shown.
    if (chosen.isValid() && !chosen.isNull())
        Substituto->setText(chosen.toString());
    Observacao->setFocus();
}

// Turns the refusals the user can act on into a message, going by PostgreSQL's error codes. False
// means nothing was told, and the caller rethrows.
bool TF_Ausencias::tellRefusal(const QString &sqlState, const QString &message)
{
    QString text;
    // 23P01 is an exclusion constraint violated, 23514 a check constraint and 42501 a missing
    // privilege. The two checks are told apart by the constraint's name in the message, so
    // renaming one in the database loses its text here.
    if (sqlState == u"23P01"_s)
        text = tr("O período se sobrepõe a outra ausência sua. Altere aquela ausência ou escolha "
                  "outras datas.");
    else if (sqlState == u"23514"_s && message.contains(u"substituto_aprovador_outro"_s))
        text = tr("Você não pode ser o seu próprio substituto.");
    else if (sqlState == u"23514"_s && message.contains(u"substituto_aprovador_periodo"_s))
        text = tr("O último dia da ausência não pode ser anterior ao primeiro.");
    else if (sqlState == u"42501"_s)
        text = tr("Só o próprio usuário ou um administrador pode alterar estas ausências.");
    else
        return false;
    prompts::message(text, prompts::Icon::Warning);
    return true;
}

void TF_Ausencias::tellChangedMeanwhile()
{
    prompts::message(tr("Esta ausência foi alterada ou excluída em outra sessão depois de lida. "
                        "A lista foi lida de novo; o que você digitou continua nos campos."),
                     prompts::Icon::Warning);
}

void TF_Ausencias::add()
{
    if (!checkEditors())
        return;
    db::Query q(&dataBase());
    q.setSql(approvalsql::IncluiAusencia);
    q.param(u"usuario"_s).setAsString(UsuarioAtual());
    bindRow(q, QString(), De->date(), Ate->date(), Substituto->text().trimmed(),
            Observacao->text().trimmed());
    try {
        // Lives inside the try block, so the busy cursor is gone before a refusal is shown.
        const BusyCursor busy;
        // Opened rather than executed, since the insert returns the new row's id, which reload
        // then selects.
        q.open();
    } catch (const db::DbError &e) {
        if (!tellRefusal(e.sqlState(), e.message()))
            throw;
        return;
    }
    reload(q.fieldByName(u"ID_SUBSTITUTO"_s).asInteger());
}

void TF_Ausencias::change()
{
    const Row *r = current();
    if (!r) {
        prompts::message(tr("Escolha na lista a ausência a alterar."), prompts::Icon::Information);
        Lista->setFocus();
        return;
    }
    if (!checkEditors())
        return;
    // A copy, because reload empties the m_rows that the pointer leads into.
    const Row read = *r;
    db::Query q(&dataBase());
    q.setSql(approvalsql::AlteraAusencia);
    // A double holds whole numbers exactly up to 2^53, far beyond a 32-bit id.
    q.param(u"id"_s).setAsFloat(double(read.id));
    bindRow(q, QString(), De->date(), Ate->date(), Substituto->text().trimmed(),
            Observacao->text().trimmed());
    bindRow(q, u"lido_"_s, read.inicio, read.fim, read.substituto, read.observacao);
    int changed = 0;
    try {
        const BusyCursor busy;
        changed = q.execSql();
    } catch (const db::DbError &e) {
        if (!tellRefusal(e.sqlState(), e.message()))
            throw;
        return;
    }
    if (changed == 0) {
        // What was typed is held across the reload and put back. If the row still exists it is
        // current again with its fresh values, so a second attempt compares against those.
        const QDate de = De->date(), ate = Ate->date();
        const QString sub = Substituto->text(), obs = Observacao->text();
        Lista->blockSignals(true);
        reload(read.id);
        Lista->blockSignals(false);
        De->setDate(de);
        Ate->setDate(ate);
        Substituto->setText(sub);
        Observacao->setText(obs);
        tellChangedMeanwhile();
        return;
    }
    reload(read.id);
}

void TF_Ausencias::remove()
{
    const Row *r = current();
    if (!r) {
        prompts::message(tr("Escolha na lista a ausência a excluir."), prompts::Icon::Information);
        Lista->setFocus();
        return;
    }
    if (prompts::question(tr("Excluir a ausência de %1 a %2?")
                              .arg(r->inicio.toString(u"dd/MM/yyyy"_s),
                                   r->fim.toString(u"dd/MM/yyyy"_s))) != prompts::Button::Yes)
        return;
    const Row read = *r;
    db::Query q(&dataBase());
    q.setSql(approvalsql::ExcluiAusencia);
    q.param(u"id"_s).setAsFloat(double(read.id));
    // Only the values as read are sent; anything typed in the editors plays no part in a deletion.
    bindRow(q, u"lido_"_s, read.inicio, read.fim, read.substituto, read.observacao);
    int changed = 0;
    try {
        const BusyCursor busy;
        changed = q.execSql();
    } catch (const db::DbError &e) {
        if (!tellRefusal(e.sqlState(), e.message()))
            throw;
        return;
    }
    // Read again whether or not a row was deleted, and before the message, which says the list has
    // already been refreshed.
    reload();
    if (changed == 0)
        tellChangedMeanwhile();
}

} // namespace talix
