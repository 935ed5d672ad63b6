/*
 * Builds the sentences shown before a change, after it, and for the state of the list, choosing
 * between singular and plural by the counts passed in. The functions keep no state and do no
 * database work, so the text is only as right as the caller's numbers. Counts go through one
 * helper, which writes them with the default locale's grouping.
 */
#include "approval/HistoryTexts.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// With a Brazilian default locale 1234 becomes "1.234".
QString count(qint64 n)
{
    return QLocale().toString(n);
}

} // namespace

// The count comes from the size of the name list, so the caller passes the names of all requests,
// not just those to be shown. With seven names the line lists five and ends in "e mais 2".
QString HistoryTexts::actionLine(Change change, const QStringList &names, int takenOver)
{
    const bool one = names.size() == 1;
    const QString n = count(names.size());
    QString line;
    switch (change) {
    case Change::Approve:
        line = one ? tr("Aprovar 1 solicitação") : tr("Aprovar %1 solicitações").arg(n);
        break;
    case Change::Reject:
        line = one ? tr("Não aprovar 1 solicitação") : tr("Não aprovar %1 solicitações").arg(n);
        break;
    case Change::Cancel:
        line = one ? tr("Cancelar a decisão de 1 solicitação")
                   : tr("Cancelar a decisão de %1 solicitações").arg(n);
        break;
    }
    if (!names.isEmpty()) {
        // a name the window wraps stays on one line ("2025/ 000000021" has a blank)
        QStringList shown = names.mid(0, kNamesShown);
        // Works on the shortened copy, so the caller's names keep their ordinary blanks.
        for (QString &name : shown)
            name.replace(u' ', QChar::Nbsp);
        line += u": "_s + shown.join(u", "_s);
        if (names.size() > kNamesShown)
            line += u' ' + tr("e mais %1").arg(count(names.size() - kNamesShown));
    }
    if (takenOver > 0) {
        const bool single = takenOver == 1;
        const QString t = count(takenOver);
        QString over;
        if (change == Change::Approve)
            over =
                single
                    ? tr("1 já aprovada por outro aprovador será aprovada em seu nome")
                    : tr("%1 já aprovadas por outro aprovador serão aprovadas em seu nome").arg(t);
        else if (change == Change::Reject)
            over = single ? tr("1 já não aprovada por outro aprovador ficará não aprovada em seu "
                               "nome")
                          : tr("%1 já não aprovadas por outro aprovador ficarão não aprovadas em "
                               "seu nome")
                                .arg(t);
        // Cancelling sets no text for taken-over decisions, so a positive takenOver then adds no
        // empty second line.
        if (!over.isEmpty())
            line += u'\n' + over;
    }
    return line;
}

// Collects the parts that apply and joins them with semicolons. A run that wrote nothing and did
// not fail returns a full sentence early; one that wrote nothing but failed goes on, so two
// skipped requests give "2 não alteradas: veja a mensagem; parou em um erro: veja a mensagem".
QString HistoryTexts::resultLine(Change change, int written, int skipped, bool failed)
{
    QStringList parts;
    if (written > 0) {
        const bool one = written == 1;
        const QString n = count(written);
        switch (change) {
        case Change::Approve:
            parts << (one ? tr("1 aprovada") : tr("%1 aprovadas").arg(n));
            break;
        case Change::Reject:
            parts << (one ? tr("1 não aprovada") : tr("%1 não aprovadas").arg(n));
            break;
        case Change::Cancel:
            parts << (one ? tr("1 decisão cancelada") : tr("%1 decisões canceladas").arg(n));
            break;
        }
    } else if (!failed) {
        // every request was left as someone else left it: the message says which and why
        return skipped > 0 ? tr("Nenhuma solicitação foi alterada: veja a mensagem")
                           : tr("Nenhuma solicitação foi alterada");
    }
    if (skipped > 0)
        parts << (skipped == 1 ? tr("1 não alterada: veja a mensagem")
                               : tr("%1 não alteradas: veja a mensagem").arg(count(skipped)));
    if (failed)
        parts << tr("parou em um erro: veja a mensagem");
    return parts.join(u"; "_s);
}

// A selection takes precedence over the size of the list: with 2 selected out of 40, only the 2
// are mentioned.
QString HistoryTexts::listLine(int selected, qint64 listed)
{
    if (selected == 1)
        return tr("1 solicitação selecionada");
    if (selected > 1)
        return tr("%1 solicitações selecionadas").arg(count(selected));
    if (listed == 0)
        return tr("Nenhuma solicitação listada");
    if (listed == 1)
        return tr("1 solicitação listada");
    return tr("%1 solicitações listadas").arg(count(listed));
}

} // namespace talix
