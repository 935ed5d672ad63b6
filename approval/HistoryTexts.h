#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace talix {

// What the history of decisions tells the approver in words: what a password confirms, what
// a change did, and what the list holds.
class HistoryTexts
{
    Q_DECLARE_TR_FUNCTIONS(talix::HistoryTexts)

public:
    enum class Change
    {
        Approve,
        Reject,
        Cancel
    };

    // The requests named as the list shows them ("Não aprovar 1 solicitação: 2025/ 000000021",
    // each name unbroken), the first few only; then, on a line of its own, how many decisions
    // of other approvers become the user's (`takenOver`).
    static QString actionLine(Change change, const QStringList &names, int takenOver);
    // "2 aprovadas; 1 não alterada: veja a mensagem"; `failed` when the run stopped at an error.
    static QString resultLine(Change change, int written, int skipped, bool failed);
    // "3 solicitações listadas", or how many are selected.
    static QString listLine(int selected, qint64 listed);

    // Names beyond this many are counted, not listed.
    static constexpr int kNamesShown = 5;
};

} // namespace talix
