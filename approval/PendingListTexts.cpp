/*
 * Turns selections, decisions and list rows into the wording the approver reads. A row is first
 * reduced to a Reason, which both the short and the long text are then built from, so the two
 * agree on why the request is there. The selection and action lines share one rule for totals: as
 * soon as a selected row lacks an average cost, the amount is called partial or left out. Nothing
 * is stored between calls.
 */
#include "approval/PendingListTexts.h"

#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// A column the list lacks gives an invalid value, which the callers convert to 0, an empty text or
// an invalid date instead of failing.
QVariant valueOf(const db::Query &q, int row, const QString &field)
{
    const int f = q.fieldIndex(field);
    return f >= 0 ? q.valueAt(row, f) : QVariant();
}

// "03/01": the material's family and group, as the approvers know them.
QString grupoText(const PendingListTexts::Reason &r)
{
    // Pads each number with zeros to at least two digits; longer ones are not cut, so 12 and 105
    // give "12/105".
    return u"%1/%2"_s.arg(r.familia, 2, 10, QChar(u'0')).arg(r.grupo, 2, 10, QChar(u'0'));
}

} // namespace

// With a point for thousands and a comma for decimals, 1234.5 becomes "1.234,50".
QString PendingListTexts::money(double value)
{
    return db::formatFloat(u"###,##0.00"_s, value);
}

QString PendingListTexts::count(qint64 n)
{
    return QLocale().toString(n);
}

// If no selected row has a cost, an amount would be a misleading zero, so words replace it. With
// three rows selected and two without cost, the amount of the remaining one is shown as partial;
// with three out of three, the text is "nenhuma com custo médio".
QString PendingListTexts::partialTotal(const Selection &selected)
{
    if (selected.withoutCost >= selected.count)
        return selected.count == 1 ? tr("sem custo médio") : tr("nenhuma com custo médio");
    return tr("total parcial %1: %2 sem custo médio")
        .arg(money(selected.total), count(selected.withoutCost));
}

// Tries the partial total first, then the full total, and mentions the waiting requests only when
// nothing is selected. Three rows with one lacking a cost and a total of 1234.56 read "3
// solicitações selecionadas, total parcial 1.234,56: 1 sem custo médio".
QString PendingListTexts::selectionLine(const Selection &selected, qint64 waiting)
{
    // a material without an average cost would count as nothing without a word
    if (selected.count > 0 && selected.withoutCost > 0)
        return (selected.count == 1
                    ? tr("1 solicitação selecionada")
                    : tr("%1 solicitações selecionadas").arg(count(selected.count))) +
               u", "_s + partialTotal(selected);
    if (selected.count == 1)
        return tr("1 solicitação selecionada, total %1").arg(money(selected.total));
    if (selected.count > 1)
        return tr("%1 solicitações selecionadas, total %2")
            .arg(count(selected.count), money(selected.total));
    if (waiting == 0)
        return tr("Nenhuma solicitação aguardando aprovação");
    if (waiting == 1)
        return tr("1 solicitação aguardando aprovação");
    return tr("%1 solicitações aguardando aprovação").arg(count(waiting));
}

// Only an approval mentions money; refusing and redirecting show just the count.
QString PendingListTexts::actionLine(Decision decision, const Selection &selected)
{
    const bool one = selected.count == 1;
    const QString n = count(selected.count);
    switch (decision) {
    case Decision::Approve:
        if (selected.withoutCost > 0)
            return (one ? tr("Aprovar 1 solicitação") : tr("Aprovar %1 solicitações").arg(n)) +
                   u" ("_s + partialTotal(selected) + u')';
        return one ? tr("Aprovar 1 solicitação (total %1)").arg(money(selected.total))
                   : tr("Aprovar %1 solicitações (total %2)").arg(n, money(selected.total));
    case Decision::Reject:
        return one ? tr("Não aprovar 1 solicitação") : tr("Não aprovar %1 solicitações").arg(n);
    case Decision::Redirect:
        return one ? tr("Redirecionar 1 solicitação") : tr("Redirecionar %1 solicitações").arg(n);
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return {};
}

// The target matters for redirections only and may stay empty otherwise. If nothing was written,
// skipped or failed, the result is an empty text.
QString PendingListTexts::resultLine(Decision decision, int written, int skipped, bool failed,
                                     const QString &target)
{
    QStringList parts;
    if (written > 0) {
        const bool one = written == 1;
        const QString n = count(written);
        switch (decision) {
        case Decision::Approve:
            parts << (one ? tr("1 aprovada") : tr("%1 aprovadas").arg(n));
            break;
        case Decision::Reject:
            parts << (one ? tr("1 não aprovada") : tr("%1 não aprovadas").arg(n));
            break;
        case Decision::Redirect:
            // The singular text has the target as its only placeholder, whereas in the plural the
            // count comes first and the target second. Passing both in one arg call also keeps a
            // percent sign within the target from being taken for a placeholder.
            parts << (one ? tr("1 redirecionada para %1").arg(target)
                          : tr("%1 redirecionadas para %2").arg(n, target));
            break;
        }
    }
    if (skipped > 0)
        parts << (skipped == 1 ? tr("1 não alterada: veja a mensagem")
                               : tr("%1 não alteradas: veja a mensagem").arg(count(skipped)));
    if (failed)
        parts << tr("parou em um erro: veja a mensagem");
    return parts.join(u"; "_s);
}

// Reads the row without moving the query. A closed list or a row outside those fetched so far
// gives the default Reason, whose kind None leads to empty texts.
PendingListTexts::Reason PendingListTexts::reasonOf(const db::Query &list, int row)
{
    Reason r;
    if (!list.isActive() || row < 0 || row >= list.fetchedCount())
        return r;
    // A letter not listed here, or a missing column, leaves the kind at None.
    const QString kind = valueOf(list, row, u"MOTIVO"_s).toString();
    if (kind == u"P"_s)
        r.kind = Reason::Kind::Own;
    else if (kind == u"S"_s)
        r.kind = Reason::Kind::Subordinate;
    else if (kind == u"R"_s)
        r.kind = Reason::Kind::Redirected;
    else if (kind == u"T"_s)
        r.kind = Reason::Kind::Substitute;
    // Filled in whatever the kind is; the text functions pick the fields that matter for it.
    r.familia = valueOf(list, row, u"CODIGO_FAMILIA"_s).toInt();
    r.grupo = valueOf(list, row, u"CODIGO_GRUPO"_s).toInt();
    r.nomeGrupo = valueOf(list, row, u"NOME_GRUPO"_s).toString().trimmed();
    r.solicitante = valueOf(list, row, u"SOLICITANTE"_s).toString();
    r.redirecionadaEm = valueOf(list, row, u"DATA_REDIRECIONAMENTO"_s).toDate();
    r.substituindo = valueOf(list, row, u"SUBSTITUINDO"_s).toString();
    r.substituindoAte = valueOf(list, row, u"SUBSTITUINDO_ATE"_s).toDate();
    return r;
}

QString PendingListTexts::reasonShort(const Reason &r)
{
    const QString date = r.redirecionadaEm.toString(u"dd/MM/yyyy"_s);
    switch (r.kind) {
    case Reason::Kind::Own:
        return tr("grupo %1 – sua solicitação").arg(grupoText(r));
    case Reason::Kind::Subordinate:
        return tr("grupo %1 – solicitante subordinado").arg(grupoText(r));
    case Reason::Kind::Redirected:
        // A redirection without a date gets its own wording, as an invalid date formats to an
        // empty text and would leave the sentence hanging after "em".
        return r.redirecionadaEm.isValid() ? tr("redirecionada a você em %1").arg(date)
                                           : tr("redirecionada a você");
    case Reason::Kind::Substitute:
        return tr("substituindo %1 até %2")
            .arg(r.substituindo, r.substituindoAte.toString(u"dd/MM/yyyy"_s));
    case Reason::Kind::None:
        break;
    }
    return {};
}

QString PendingListTexts::reasonLong(const Reason &r)
{
    QString grupo = grupoText(r);
    // The group's name is added only when known, so the text is either "03/01" or "03/01" followed
    // by the name in brackets.
    if (!r.nomeGrupo.isEmpty())
        grupo += u" ("_s + r.nomeGrupo + u')';
    switch (r.kind) {
    case Reason::Kind::Own:
        return tr("Você confirma as compras do grupo %1 e a solicitação é sua.").arg(grupo);
    case Reason::Kind::Subordinate:
        return tr("Você confirma as compras do grupo %1 e o solicitante, %2, é seu subordinado.")
            .arg(grupo, r.solicitante);
    case Reason::Kind::Redirected:
        return r.redirecionadaEm.isValid()
                   ? tr("Outro aprovador redirecionou esta solicitação a você em %1.")
                         .arg(r.redirecionadaEm.toString(u"dd/MM/yyyy"_s))
                   : tr("Outro aprovador redirecionou esta solicitação a você.");
    case Reason::Kind::Substitute:
        // The first placeholder occurs twice, so the absent approver is named both at the start
        // and at the end of the sentence.
        return tr("Você substitui %1 até %2: a solicitação aguarda por %1.")
            .arg(r.substituindo, r.substituindoAte.toString(u"dd/MM/yyyy"_s));
    case Reason::Kind::None:
        break;
    }
    return {};
}

QString PendingListTexts::redirectedBy(const QString &user, const QString &name,
                                       const QString &when, const QString &comment)
{
    // A blank employee name falls back to the user name alone; otherwise the user name follows in
    // brackets.
    const QString who = name.trimmed().isEmpty() ? user : u"%1 (%2)"_s.arg(name.trimmed(), user);
    QString text = tr("%1 redirecionou esta solicitação a você em %2.").arg(who, when);
    // A comment made only of blanks counts as none and adds no second line.
    if (!comment.trimmed().isEmpty())
        text += u'\n' + tr("Comentário: %1").arg(comment.trimmed());
    return text;
}

} // namespace talix
