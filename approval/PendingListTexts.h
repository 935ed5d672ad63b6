#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

namespace talix::db {
class Query;
}

namespace talix {

// What the pending list tells the approver in words: the selection, the action a password
// confirms, what a decision did, and why a request waits for this user. Numbers take the
// workstation's separators.
class PendingListTexts
{
    Q_DECLARE_TR_FUNCTIONS(PendingListTexts)

public:
    enum class Decision
    {
        Approve,
        Reject,
        Redirect
    };

    struct Selection
    {
        int count = 0;
        double total = 0;    // of VALOR_UNITARIO
        int withoutCost = 0; // rows whose material has no average cost: not in the total
    };

    // Why a row of the pending list is there, from the list's own columns.
    struct Reason
    {
        enum class Kind
        {
            None,
            Own,         // the user's own request, in a group the user confirms
            Subordinate, // a subordinate's request, in a group the user confirms
            Redirected,  // passed to the user by another approver
            Substitute   // waiting for an approver the user stands in for
        };
        Kind kind = Kind::None;
        int familia = 0;
        int grupo = 0;
        QString nomeGrupo;
        QString solicitante;
        QDate redirecionadaEm;
        QString substituindo; // the absent approver, and the absence's last day
        QDate substituindoAte;
    };

    // "2 solicitações selecionadas, total 1.234,56", or how many wait when none is selected.
    static QString selectionLine(const Selection &selected, qint64 waiting);
    // "Aprovar 3 solicitações (total 1.234,56)", "Não aprovar 1 solicitação", ...
    static QString actionLine(Decision decision, const Selection &selected);
    // "3 aprovadas; 1 não alterada: veja a mensagem"; `failed` when the run stopped at an error.
    static QString resultLine(Decision decision, int written, int skipped, bool failed,
                              const QString &target = {});

    static Reason reasonOf(const db::Query &list, int row);
    // For the narrow column: "grupo 03/01 – solicitante subordinado".
    static QString reasonShort(const Reason &reason);
    // For the tooltip: the whole sentence.
    static QString reasonLong(const Reason &reason);
    // For the tooltip of a redirected row whose redirection the trail holds: who (user name,
    // employee name when known), when, and the comment when there is one.
    static QString redirectedBy(const QString &user, const QString &name, const QString &when,
                                const QString &comment);

    // "total parcial 1.234,56: 2 sem custo médio", for a selection with rows without a cost.
    static QString partialTotal(const Selection &selected);
    static QString money(double value);
    static QString count(qint64 n);
};

} // namespace talix
