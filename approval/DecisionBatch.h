#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <QVariant>

#include <functional>

namespace talix {

namespace db {
class Query;
}

// A request a decision is about: its key, and its name as the user's list shows it.
struct RequestRef
{
    double ano = 0;
    double numero = 0;
    QString nome;
    // APROVADO as the list showed it; waiting ("P") for a list without that column
    QString shownStatus = QStringLiteral("P");
    // the absent approver the user decides for, from the list's SUBSTITUINDO
    QString emNomeDe = QString();
};

// One decision written for many requests, each its own transaction, all sent in one pipeline,
// and what the user is told about the requests it could not change: those someone else
// handled after the list was read, and, after a failure (shown first, as any failure), which
// requests were decided and which were not.
class DecisionBatch
{
    Q_DECLARE_TR_FUNCTIONS(talix::DecisionBatch)

public:
    // Sets the statement's guards for the request at that index of the list (its :numero and
    // :ano are set already), so that the row changes only while it is as the list showed it.
    using Bind = std::function<void(int index, db::Query &update)>;

    // What a decision did, counted in list order: a failure leaves the counts so far.
    struct Outcome
    {
        int written = 0;
        int skipped = 0;
        // a failure stopped it; the user has been shown it and what was decided and what not
        bool stopped = false;
        // the requests handled before the failure, by the user or by someone else
        int tried() const { return written + skipped; }
    };

    // Writes `update` for every request, in order, and returns once every request was tried,
    // after telling of the untouched ones (the caller then reads its list again), or once a
    // failure was told. A `comment` goes with each decision, in that decision's own
    // transaction, to the trail the server keeps.
    [[nodiscard]] static Outcome write(db::Query &update, const QList<RequestRef> &requests,
                                       const Bind &bind, const QString &comment = {});
    // The same with one guard: the parameter `guard` takes the value `shown` gives for the
    // request (null clears it).
    [[nodiscard]] static Outcome write(db::Query &update, const QList<RequestRef> &requests,
                                       const QString &guard,
                                       const std::function<QVariant(int index)> &shown,
                                       const QString &comment = {});

    // The requests behind rows of a list with ANO_SOLICITACAO, NUMERO_SOLICITACAO and
    // SOLICITACAO; `statusField`, when given, is the column holding the status it showed.
    static QList<RequestRef> requestsOf(const db::Query &list, const QList<int> &rows,
                                        const QString &statusField = {});

    // The message about requests someone else handled after the list was read, with the
    // reason read from each request's state now.
    static void reportSkipped(const QList<RequestRef> &skipped);

private:
    // One line per request; `ownDecisions`, when given, counts those the user decided.
    static QStringList reasons(const QList<RequestRef> &skipped, bool askServer,
                               int *ownDecisions = nullptr);
    // `refused` is the request the server refused, when one was; `unconfirmed` those the
    // connection went with before the server answered; `notRun` those never written.
    static void reportInterrupted(int total, const QList<RequestRef> &written,
                                  const QList<RequestRef> &skipped, const RequestRef *refused,
                                  const QList<RequestRef> &unconfirmed,
                                  const QList<RequestRef> &notRun, bool connectionLost);
};

} // namespace talix
