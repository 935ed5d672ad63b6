#include "approval/DecisionBatch.h"

#include "approval/ApprovalSql.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/Transaction.h"
#include "framework/Abort.h"
#include "framework/BusyCursor.h"
#include "framework/ModuleApplication.h"
#include "framework/Prompts.h"

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Longer lists go into the message's details, so the message itself stays short.
constexpr int kLinesInText = 12;

} // namespace

void DecisionBatch::run(const QList<RequestRef> &requests, const Write &write, Tally &tally,
                        const QString &comment)
{
    QList<RequestRef> written;
    QList<RequestRef> skipped;
    std::exception_ptr failure;
    int failedAt = -1;
    bool lost = false;
    // Without a comment each statement commits by itself; with one, the comment and the
    // decision share a transaction that ends with the decision.
    std::unique_ptr<db::Query> setComment;
    if (!comment.isEmpty()) {
        setComment = std::make_unique<db::Query>(&dataBase());
        setComment->setSql(approvalsql::ComentarioDecisao);
        setComment->param(u"comentario"_s).setAsString(comment);
    }
    // A decision for an absent approver names them in its transaction, for the trail's mark.
    std::unique_ptr<db::Query> setOnBehalf;
    const auto writeOne = [&](int i) {
        const QString &onBehalf = requests.at(i).emNomeDe;
        if (!setComment && onBehalf.isEmpty())
            return write(i);
        db::Database &db = dataBase();
        db::Transaction transaction(db);
        if (setComment)
            setComment->execSql();
        if (!onBehalf.isEmpty()) {
            if (!setOnBehalf) {
                setOnBehalf = std::make_unique<db::Query>(&dataBase());
                setOnBehalf->setSql(approvalsql::EmNomeDe);
            }
            setOnBehalf->param(u"usuario"_s).setAsString(onBehalf);
            setOnBehalf->execSql();
        }
        const bool changed = write(i);
        transaction.commit();
        return changed;
    };
    {
        const BusyCursor busy;
        for (int i = 0; i < requests.size(); ++i) {
            try {
                const bool changed = writeOne(i);
                (changed ? written : skipped).append(requests.at(i));
                ++(changed ? tally.written : tally.skipped);
            } catch (const db::DbError &e) {
                lost = e.connectionLost();
                failure = std::current_exception();
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                failedAt = i;
                break;
            }
        }
    }
    if (!failure) {
        reportSkipped(skipped);
        return;
    }
    // the failure first, as every failure is shown; then what it left undone
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        ModuleApplication::instance().handleCurrentException();
    }
    if (requests.size() > 1)
        reportInterrupted(requests, written, skipped, failedAt, lost);
    throw Abort();
}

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
        RequestRef r{list.valueAt(row, fAno).toDouble(), list.valueAt(row, fNumero).toDouble(),
                     list.valueAt(row, fNome).toString()};
        if (fStatus >= 0)
            r.shownStatus = list.valueAt(row, fStatus).toString().trimmed();
        if (fEmNomeDe >= 0)
            r.emNomeDe = list.valueAt(row, fEmNomeDe).toString().trimmed();
        requests.append(r);
    }
    return requests;
}

void DecisionBatch::write(db::Query &update, const QList<RequestRef> &requests,
                          const QString &guard, const std::function<QVariant(int)> &shown,
                          Tally &tally, const QString &comment)
{
    db::Param &numero = update.param(u"numero"_s);
    db::Param &ano = update.param(u"ano"_s);
    db::Param &lido = update.param(guard);
    lido.setDataType(db::FieldType::String);
    update.prepare();
    run(
        requests,
        [&](int i) {
            numero.setAsFloat(requests.at(i).numero);
            ano.setAsFloat(requests.at(i).ano);
            const QVariant value = shown(i);
            if (!value.isValid() || value.isNull())
                lido.clear();
            else
                lido.setAsString(value.toString());
            return update.execSql() != 0;
        },
        tally, comment);
}

QStringList DecisionBatch::reasons(const QList<RequestRef> &skipped, bool askServer,
                                   int *ownDecisions)
{
    int own = 0;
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
            state.reset();
        }
    }
    for (const RequestRef &s : skipped) {
        const QString &id = s.nome;
        if (state) {
            try {
                state->close();
                state->param(u"numero"_s).setAsFloat(s.numero);
                state->param(u"ano"_s).setAsFloat(s.ano);
                state->open();
            } catch (const std::exception &) {
                state.reset(); // the reasons are a courtesy: the list itself must get through
            }
        }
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
        if (numeroProcesso != 0 || anoProcesso != 0) {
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
        if (mine && (aprovado == u"S"_s || aprovado == u"N"_s))
            ++*ownDecisions;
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

void DecisionBatch::reportInterrupted(const QList<RequestRef> &requests,
                                      const QList<RequestRef> &written,
                                      const QList<RequestRef> &skipped, int failedAt,
                                      bool connectionLost)
{
    QStringList decided;
    for (const RequestRef &r : written)
        decided << r.nome;
    // with the connection gone the server cannot say why: a general reason will do
    QStringList untouched = reasons(skipped, !connectionLost);
    QStringList unknown;
    const RequestRef &failing = requests.at(failedAt);
    if (connectionLost)
        unknown << failing.nome;
    else
        untouched << tr("%1: recusada pelo servidor (veja a mensagem anterior)").arg(failing.nome);
    for (int i = failedAt + 1; i < requests.size(); ++i)
        untouched << tr("%1: não chegou a ser gravada").arg(requests.at(i).nome);

    QStringList lines;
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
                  .arg(requests.size())
            : tr("A gravação parou no erro mostrado: %1 de %2 solicitações foram decididas.")
                  .arg(written.size())
                  .arg(requests.size());
    if (lines.size() <= kLinesInText)
        prompts::message(summary + u"\n\n"_s + lines.join(u'\n'), prompts::Icon::Warning);
    else
        prompts::message(summary + u' ' + tr("A relação está em Detalhes."), prompts::Icon::Warning,
                         prompts::Button::Ok, {}, lines.join(u'\n'));
}

} // namespace talix
