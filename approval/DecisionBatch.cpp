/*
 * Turns a list of requests into one transaction each, sends them through a pipelined writer and
 * sorts the results into written, skipped, refused, unconfirmed and not run. A decision that
 * changed no row counts as skipped, which is how the guards in the statement show that a request
 * has moved on since it was listed. Without a failure only the skipped requests are explained,
 * each by reading its present state; after one, the error is shown first and then a summary of the
 * whole run. The results are matched to the requests by index, so both lists must keep the same
 * order.
 */
#include "approval/DecisionBatch.h"

#include "approval/ApprovalSql.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/PipelinedWriter.h"
#include "dbaccess/Query.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"

#include <algorithm>
#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Longer lists go into the message's details, so the message itself stays short.
constexpr int kLinesInText = 12;

} // namespace

// Works in two phases: everything that prepares and sends runs inside the try, and the results are
// sorted afterwards. An exception in the first phase ends the call with zero counts and stopped
// set, while the failure of a single request comes back as a state in its result and is handled
// below.
DecisionBatch::Outcome DecisionBatch::write(db::Query &update, const QList<RequestRef> &requests,
                                            const Bind &bind, const QString &comment)
{
    Outcome outcome;
    std::vector<db::PipelinedWriter::Outcome> results;
    try {
        // Both references are taken once and reused by the callback for every request, so the
        // query must keep these parameters until the run is over.
        db::Param &numero = update.param(u"numero"_s);
        db::Param &ano = update.param(u"ano"_s);
        // No value is bound yet when the statement is prepared, so the types have to be given
        // explicitly beforehand.
        numero.setDataType(db::FieldType::Float);
        ano.setDataType(db::FieldType::Float);
        const BusyCursor busy;
        update.prepare();
        // The comment, and the absent approver a decision is taken for, go in the decision's
        // own transaction, for the trail the server writes of it.
        std::unique_ptr<db::Query> setComment;
        // The comment is the same for all requests, so it is bound once here and the callback only
        // adds the statement to each unit.
        if (!comment.isEmpty()) {
            setComment = std::make_unique<db::Query>(&dataBase());
            setComment->setSql(approvalsql::ComentarioDecisao);
            setComment->param(u"comentario"_s).setAsString(comment);
            setComment->prepare();
        }
        std::unique_ptr<db::Query> setOnBehalf;
        const bool onBehalf =
            std::any_of(requests.begin(), requests.end(),
                        [](const RequestRef &r) { return !r.emNomeDe.isEmpty(); });
        // Prepared when at least one request names an absent approver. The callback uses this
        // pointer just for requests with a non-empty emNomeDe, and one such request is enough to
        // make onBehalf true, so it is not null there.
        if (onBehalf) {
            setOnBehalf = std::make_unique<db::Query>(&dataBase());
            setOnBehalf->setSql(approvalsql::EmNomeDe);
            setOnBehalf->param(u"usuario"_s).setDataType(db::FieldType::String);
            setOnBehalf->prepare();
        }
        // The callback builds one unit per request: the optional comment, the optional absent
        // approver, then the decision itself. The two context statements come first so that they
        // are already in effect in the transaction when the decision is written.
        results = db::PipelinedWriter(dataBase())
                      .run(int(requests.size()), [&](int i, db::PipelinedWriter::Unit &unit) {
                          const RequestRef &r = requests.at(i);
                          if (setComment)
                              unit.add(*setComment);
                          if (!r.emNomeDe.isEmpty()) {
                              // One query object serves all requests, so the user name is set
                              // again right before the statement joins the unit. The same holds
                              // for the key and the guards below.
                              setOnBehalf->param(u"usuario"_s).setAsString(r.emNomeDe);
                              unit.add(*setOnBehalf);
                          }
                          numero.setAsFloat(r.numero);
                          ano.setAsFloat(r.ano);
                          bind(i, update);
                          unit.add(update);
                      });
    } catch (...) {
        // nothing was sent: the failure alone is told
        outcome.stopped = true;
        // Has to be called within the catch block, because it works on the exception being
        // handled.
        ModuleApplication::instance().handleCurrentException();
        return outcome;
    }

    QList<RequestRef> written;
    QList<RequestRef> skipped;
    QList<RequestRef> unconfirmed;
    QList<RequestRef> notRun;
    // Points into the caller's list, which outlives this call; no copy is needed.
    const RequestRef *refused = nullptr;
    std::exception_ptr failure;
    bool lost = false;
    using State = db::PipelinedWriter::State;
    for (int i = 0; i < requests.size(); ++i) {
        // The result at an index belongs to the request at the same index.
        const db::PipelinedWriter::Outcome &o = results.at(size_t(i));
        const RequestRef &r = requests.at(i);
        switch (o.state) {
        // A commit alone does not mean the decision took effect: with guards that no longer match,
        // the update succeeds on zero rows and the request goes to skipped.
        case State::Committed:
            (o.rowsAffected != 0 ? written : skipped).append(r);
            break;
        // A refusal sets the failure unconditionally, while an unconfirmed request below does so
        // only if none is recorded. When both occur, the server's own error is therefore the one
        // shown.
        case State::Failed:
            refused = &r;
            failure = o.error;
            break;
        case State::Unconfirmed:
            unconfirmed.append(r);
            if (!failure)
                failure = o.error;
            lost = true;
            break;
        case State::NotRun:
            notRun.append(r);
            break;
        }
    }
    // With five requests, of which three changed a row, one changed none and one was refused,
    // written is 3, skipped is 1 and tried() gives 4.
    outcome.written = int(written.size());
    outcome.skipped = int(skipped.size());
    // No recorded failure means the run went through, so the skipped requests are all there is to
    // tell; an empty list shows no message.
    if (!failure) {
        reportSkipped(skipped);
        return outcome;
    }
    outcome.stopped = true;
    // the failure first, as every failure is shown; then what it left undone
    try {
        // The error was stored as a pointer, and rethrowing it makes it the current exception
        // again for the handler.
        std::rethrow_exception(failure);
    } catch (...) {
        ModuleApplication::instance().handleCurrentException();
    }
    // For a single request the error just shown already says everything; a summary would add
    // nothing.
    if (requests.size() > 1)
        reportInterrupted(int(requests.size()), written, skipped, lost ? nullptr : refused,
                          unconfirmed, notRun, lost);
    return outcome;
}

// Looks up the column positions once and then reads them row by row, keeping the order of the
// given rows. The key and name columns are required and looked up by name, while a negative index
// marks an optional column the list does not have.
QList<RequestRef> DecisionBatch::requestsOf(const db::Query &list, const QList<int> &rows,
                                            const QString &statusField)
{
    const int fAno = list.fieldByName(u"ANO_SOLICITACAO"_s).index();
    const int fNumero = list.fieldByName(u"NUMERO_SOLICITACAO"_s).index();
    const int fNome = list.fieldByName(u"SOLICITACAO"_s).index();
    const int fStatus = statusField.isEmpty() ? -1 : list.fieldByName(statusField).index();
    const int fEmNomeDe = list.fieldIndex(u"SUBSTITUINDO"_s);
    QList<RequestRef> requests;
    for (const int row : rows) {
        // The values are positional and follow the member order ano, numero, nome. Swapping the
        // first two would still compile, since both are doubles, and would address the wrong
        // request.
        RequestRef r{list.valueAt(row, fAno).toDouble(), list.valueAt(row, fNumero).toDouble(),
                     list.valueAt(row, fNome).toString()};
        // Without a status column the reference keeps its default of waiting, which the last
        // reasons in reasons() depend on.
        if (fStatus >= 0)
            r.shownStatus = list.valueAt(row, fStatus).toString().trimmed();
        if (fEmNomeDe >= 0)
            r.emNomeDe = list.valueAt(row, fEmNomeDe).toString().trimmed();
        requests.append(r);
    }
    return requests;
}

// Wraps the single guard into a bind callback and passes it to the general overload. The guard's
// type is set here because that overload prepares the statement before the callback supplies the
// first value. Capturing by reference works because the callback is used only while the call is
// running.
DecisionBatch::Outcome DecisionBatch::write(db::Query &update, const QList<RequestRef> &requests,
                                            const QString &guard,
                                            const std::function<QVariant(int)> &shown,
                                            const QString &comment)
{
    db::Param &lido = update.param(guard);
    lido.setDataType(db::FieldType::String);
    return write(
        update, requests,
        [&](int i, db::Query &) {
            const QVariant value = shown(i);
            // A null has to stay null: toString() would turn it into an empty text, which is a
            // different value for the guard to compare.
            if (!value.isValid() || value.isNull())
                lido.clear();
            else
                lido.setAsString(value.toString());
        },
        comment);
}

// Adds exactly one line per request, in the order given, so the number of lines equals the number
// of requests. The counter is only increased, never reset, so the caller starts it at zero.
QStringList DecisionBatch::reasons(const QList<RequestRef> &skipped, bool askServer,
                                   int *ownDecisions)
{
    int own = 0;
    // Lets the loop count without testing for null each time.
    if (!ownDecisions)
        ownDecisions = &own;
    QString me;
    QStringList lines;
    const BusyCursor busy;
    std::unique_ptr<db::Query> state;
    if (askServer) {
        try {
            me = UsuarioAtual().trimmed();
            state = std::make_unique<db::Query>(&dataBase());
            state->setSql(approvalsql::SituacaoSolicitacao);
        } catch (const std::exception &) {
            // Without a query the loop falls back to the general reason for every request.
            state.reset();
        }
    }
    for (const RequestRef &s : skipped) {
        const QString &id = s.nome;
        if (state) {
            try {
                // The same query is reopened for each request, so the previous result is closed
                // before the new key is bound.
                state->close();
                state->param(u"numero"_s).setAsFloat(s.numero);
                state->param(u"ano"_s).setAsFloat(s.ano);
                state->open();
            } catch (const std::exception &) {
                state.reset(); // the reasons are a courtesy: the list itself must get through
            }
        }
        // Once a read fails, this request and the remaining ones get the general reason. If the
        // second of three reads fails, the first line is specific and the other two are general.
        if (!state) {
            lines << tr("%1: outro usuário a tratou depois que a lista foi lida").arg(id);
            continue;
        }
        if (state->isEmpty()) {
            lines << tr("%1: não existe mais").arg(id);
            continue;
        }
        const double numeroProcesso = state->fieldByName(u"NUMERO_PROCESSO"_s).asFloat();
        const double anoProcesso = state->fieldByName(u"ANO_PROCESSO"_s).asFloat();
        // Tested before the approval state, so a request that has entered a purchase process is
        // reported as such even if it is also approved. One non-zero part of the key is enough.
        if (numeroProcesso != 0 || anoProcesso != 0) {
            // The text shows the year before the number, the reverse of the order in which they
            // are read above.
            lines << tr("%1: entrou no processo de compra %2/%3")
                         .arg(id, numberText(anoProcesso), numberText(numeroProcesso));
            continue;
        }
        const QString aprovado = state->fieldByName(u"APROVADO"_s).asString().trimmed();
        const QString autorizante = state->fieldByName(u"AUTORIZANTE"_s).asString();
        const QString quando = state->fieldByName(u"DATA_APROVACAO"_s).asString();
        const QString redirecionado = state->fieldByName(u"USUARIO_REDIRECIONAMENTO"_s).asString();
        // a run retried after an interrupted one meets the user's own decisions
        const bool mine = autorizante.trimmed().compare(me, Qt::CaseInsensitive) == 0;
        // Only approvals and refusals count as the user's own; a row in another state does not,
        // even if it still names the user.
        if (mine && (aprovado == u"S"_s || aprovado == u"N"_s))
            ++*ownDecisions;
        // The user's own cases stand before the general ones for the same status, which would
        // otherwise match first and name the user like a third person.
        if (aprovado == u"S"_s && mine)
            lines << tr("%1: já aprovada por você em %2").arg(id, quando);
        else if (aprovado == u"S"_s)
            lines << tr("%1: já aprovada por %2 em %3").arg(id, autorizante, quando);
        else if (aprovado == u"N"_s && mine)
            lines << tr("%1: já não aprovada por você em %2").arg(id, quando);
        else if (aprovado == u"N"_s)
            lines << tr("%1: já não aprovada por %2 em %3").arg(id, autorizante, quando);
        else if (aprovado.isEmpty())
            lines << tr("%1: a decisão foi cancelada por outro usuário").arg(id);
        else if (!redirecionado.isEmpty())
            lines << tr("%1: redirecionada para %2 por outro usuário").arg(id, redirecionado);
        // waiting and not redirected: a waiting row was listed redirected, a decided one was reset
        else if (s.shownStatus == u"P"_s)
            lines << tr("%1: o redirecionamento foi desfeito por outro usuário").arg(id);
        else
            lines << tr("%1: voltou a aguardar confirmação por outro usuário").arg(id);
    }
    return lines;
}

void DecisionBatch::reportSkipped(const QList<RequestRef> &skipped)
{
    if (skipped.isEmpty())
        return;
    int own = 0;
    // The count decides the wording of the whole message: a single decision of the user's own is
    // enough to drop the claim that another user handled the requests.
    const QStringList lines = reasons(skipped, true, &own);
    // "someone else" would be wrong where the user had decided them already
    if (lines.size() <= kLinesInText) {
        prompts::message(
            (own == 0 ? tr("As solicitações abaixo não foram alteradas, pois outro usuário as "
                           "tratou depois que a lista foi lida:")
                      : tr("As solicitações abaixo não foram alteradas, pois já tinham sido "
                           "tratadas depois que a lista foi lida:")) +
                u"\n\n"_s + lines.join(u'\n') + u"\n\n"_s + tr("A lista será atualizada."),
            prompts::Icon::Warning);
        return;
    }
    prompts::message(
        (own == 0 ? tr("%1 solicitações não foram alteradas, pois outro usuário as tratou depois "
                       "que a lista foi lida. A lista será atualizada; a relação está em "
                       "Detalhes.")
                  : tr("%1 solicitações não foram alteradas, pois já tinham sido tratadas depois "
                       "que a lista foi lida. A lista será atualizada; a relação está em "
                       "Detalhes."))
            .arg(skipped.size()),
        prompts::Icon::Warning, prompts::Button::Ok, {}, lines.join(u'\n'));
}

// Groups the requests under up to three headings: decided, not changed, and unknown because no
// answer came. The refused and the never written ones join the skipped under the second heading,
// each with its own reason.
void DecisionBatch::reportInterrupted(int total, const QList<RequestRef> &written,
                                      const QList<RequestRef> &skipped, const RequestRef *refused,
                                      const QList<RequestRef> &unconfirmed,
                                      const QList<RequestRef> &notRun, bool connectionLost)
{
    QStringList decided;
    for (const RequestRef &r : written)
        decided << r.nome;
    // with the connection gone the server cannot say why: a general reason will do
    QStringList untouched = reasons(skipped, !connectionLost);
    QStringList unknown;
    for (const RequestRef &r : unconfirmed)
        unknown << r.nome;
    // A null pointer adds no line; the caller passes null when the connection was lost.
    if (refused)
        untouched << tr("%1: recusada pelo servidor (veja a mensagem anterior)").arg(refused->nome);
    for (const RequestRef &r : notRun)
        untouched << tr("%1: não chegou a ser gravada").arg(r.nome);

    QStringList lines;
    // Puts an empty line before each section except the first and leaves out a section without
    // items, heading included.
    auto section = [&lines](const QString &title, const QStringList &items) {
        if (items.isEmpty())
            return;
        if (!lines.isEmpty())
            lines << QString();
        lines << title;
        lines << items;
    };
    section(tr("Decididas:"), decided);
    section(tr("Não alteradas:"), untouched);
    section(tr("Sem confirmação do servidor (confira quando a lista for lida de novo):"), unknown);

    const QString summary =
        connectionLost
            ? tr("A conexão caiu no meio da gravação: %1 de %2 solicitações foram decididas.")
                  .arg(written.size())
                  .arg(total)
            : tr("A gravação parou no erro mostrado: %1 de %2 solicitações foram decididas.")
                  .arg(written.size())
                  .arg(total);
    // Headings and blank lines count towards the limit. Three decided and two unchanged requests
    // make 1+3+1+1+2 = 8 lines and stay in the message; seven and three make 13 and go to the
    // details.
    if (lines.size() <= kLinesInText)
        prompts::message(summary + u"\n\n"_s + lines.join(u'\n'), prompts::Icon::Warning);
    else
        prompts::message(summary + u' ' + tr("A relação está em Detalhes."), prompts::Icon::Warning,
                         prompts::Button::Ok, {}, lines.join(u'\n'));
}

} // namespace talix
