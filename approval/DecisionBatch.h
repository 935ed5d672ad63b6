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

// One decision written request by request, each its own statement committed by itself, and
// what the user is told about the requests it could not change: those someone else handled
// after the list was read, and, after a failure (shown first, as any failure), which requests
// were decided and which were not.
class DecisionBatch
{
    Q_DECLARE_TR_FUNCTIONS(talix::DecisionBatch)

public:
    // Writes the request at that index of the list; false when no row changed because the
    // request is no longer as the list showed it.
    using Write = std::function<bool(int index)>;

    // What a write did, counted as it goes: a failure leaves the counts so far.
    struct Tally
    {
        int written = 0;
        int skipped = 0;
    };

    // Returns once every request was tried, after telling of the untouched ones (the caller
    // then reads its list again), counting into `tally`. After a failure, once the user has
    // been told, throws Abort: the list stays as it was read. A `comment` goes with each
    // decision, in that decision's own transaction, to the trail the server keeps.
    static void run(const QList<RequestRef> &requests, const Write &write, Tally &tally,
                    const QString &comment = {});

    // The requests behind rows of a list with ANO_SOLICITACAO, NUMERO_SOLICITACAO and
    // SOLICITACAO; `statusField`, when given, is the column holding the status it showed.
    static QList<RequestRef> requestsOf(const db::Query &list, const QList<int> &rows,
                                        const QString &statusField = {});

    // `run` with one statement, prepared once, whose other parameters are set: :numero and
    // :ano take each request's key, and the parameter `guard` the value `shown` gives for it
    // (null clears it), so that a row changes only while it is as the list showed it.
    static void write(db::Query &update, const QList<RequestRef> &requests, const QString &guard,
                      const std::function<QVariant(int index)> &shown, Tally &tally,
                      const QString &comment = {});

    // The message about requests someone else handled after the list was read, with the
    // reason read from each request's state now.
    static void reportSkipped(const QList<RequestRef> &skipped);

private:
    // One line per request; `ownDecisions`, when given, counts those the user decided.
    static QStringList reasons(const QList<RequestRef> &skipped, bool askServer,
                               int *ownDecisions = nullptr);
    static void reportInterrupted(const QList<RequestRef> &requests,
                                  const QList<RequestRef> &written,
                                  const QList<RequestRef> &skipped, int failedAt,
                                  bool connectionLost);
};

} // namespace talix
