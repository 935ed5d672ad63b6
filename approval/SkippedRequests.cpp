/*
 * Runs one prepared statement for each selected request and takes a run that changes no row as the
 * sign that the request has moved on since the list was read. updateEachRow() collects those
 * requests together with the status the list showed. reportSkipped() then reads the present state
 * of each one and lets whatHappened() turn it into a line of a single message. The list of
 * SkippedRequest is all that passes between the two steps, so a caller can finish its updates
 * before a message waits for the user.
 */
#include "approval/SkippedRequests.h"

#include "approval/ApprovalSql.h"
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/BusyCursor.h"
#include "framework/Prompts.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

bool isNull(const QVariant &v)
{
    // A QVariant that holds nothing and one that holds a null count the same.
    return !v.isValid() || v.isNull();
}

// What became of a request, as the server has it now.
QString whatHappened(db::Query &state, const SkippedRequest &s)
{
    const QString id = numberText(s.ano) + u'/' + numberText(s.numero);
    // No row for this key means there is no field to read below, so this test has to come first.
    if (state.isEmpty())
        return QCoreApplication::translate("talix::SkippedRequests", "%1: não existe mais").arg(id);
    const double numeroProcesso = state.fieldByName(u"NUMERO_PROCESSO"_s).asFloat();
    const double anoProcesso = state.fieldByName(u"ANO_PROCESSO"_s).asFloat();
    // The purchase process outranks the decision: a request that was approved and then entered
    // process 2024/15 is reported by its process. One nonzero number of the two is enough.
    if (numeroProcesso != 0 || anoProcesso != 0)
        return QCoreApplication::translate("talix::SkippedRequests",
                                           "%1: entrou no processo de compra %2/%3")
            .arg(id, numberText(anoProcesso), numberText(numeroProcesso));
    const QString aprovado = state.fieldByName(u"APROVADO"_s).asString().trimmed();
    const QString autorizante = state.fieldByName(u"AUTORIZANTE"_s).asString();
    const QString quando = state.fieldByName(u"DATA_APROVACAO"_s).asString();
    const QString redirecionado = state.fieldByName(u"USUARIO_REDIRECIONAMENTO"_s).asString();
    if (aprovado == u"S"_s)
        return QCoreApplication::translate("talix::SkippedRequests", "%1: já aprovada por %2 em %3")
            .arg(id, autorizante, quando);
    if (aprovado == u"N"_s)
        return QCoreApplication::translate("talix::SkippedRequests",
                                           "%1: já não aprovada por %2 em %3")
            .arg(id, autorizante, quando);
    // From here on the request is undecided. An empty status is told as a cancelled decision
    // before the redirection is looked at.
    if (aprovado.isEmpty())
        return QCoreApplication::translate("talix::SkippedRequests",
                                           "%1: a decisão foi cancelada por outro usuário")
            .arg(id);
    if (!redirecionado.isEmpty())
        return QCoreApplication::translate("talix::SkippedRequests",
                                           "%1: redirecionada para %2 por outro usuário")
            .arg(id, redirecionado);
    // waiting and not redirected: a waiting row was listed redirected, a decided one was reset
    if (s.shownStatus == u"P"_s)
        return QCoreApplication::translate("talix::SkippedRequests",
                                           "%1: o redirecionamento foi desfeito por outro usuário")
            .arg(id);
    return QCoreApplication::translate("talix::SkippedRequests",
                                       "%1: voltou a aguardar confirmação por outro usuário")
        .arg(id);
}

} // namespace

QList<SkippedRequest> updateEachRow(db::Query &update, const db::Query &list,
                                    const QList<int> &rows,
                                    const std::function<void(int row)> &bindRow)
{
    // Both parameters are looked up once and set again for each row, so the statement has to name
    // them `numero` and `ano`.
    db::Param &numero = update.param(u"numero"_s);
    db::Param &ano = update.param(u"ano"_s);
    const int fNumero = list.fieldByName(u"NUMERO_SOLICITACAO"_s).index();
    const int fAno = list.fieldByName(u"ANO_SOLICITACAO"_s).index();
    // findField() because the column is optional: the pointer is tested before each use.
    const db::Field *fAprovado = list.findField(u"APROVADO"_s);

    QList<SkippedRequest> skipped;
    for (const int row : rows) {
        const double n = list.valueAt(row, fNumero).toDouble();
        const double a = list.valueAt(row, fAno).toDouble();
        numero.setAsFloat(n);
        ano.setAsFloat(a);
        if (bindRow)
            bindRow(row);
        // A count of zero is not an error and the loop goes on with the next row. An exception
        // does end the loop, and the skipped rows gathered so far are then not returned.
        if (update.execSql() == 0) {
            const QVariant shown = fAprovado ? list.valueAt(row, fAprovado->index()) : u"P"_s;
            // A null status is kept as an empty string and not as "P", so whatHappened() can tell
            // a row without a status from a waiting one.
            skipped.append({a, n, isNull(shown) ? QString() : shown.toString().trimmed()});
        }
    }
    return skipped;
}

void reportSkipped(const QList<SkippedRequest> &skipped)
{
    if (skipped.isEmpty())
        return;
    QStringList lines;
    {
        // The block ends the busy cursor and the query before the message opens.
        const BusyCursor busy;
        db::Query state(&dataBase());
        state.setSql(approvalsql::SituacaoSolicitacao);
        for (const SkippedRequest &s : skipped) {
            // One query serves all the keys, so the previous result is closed before the
            // parameters change.
            state.close();
            state.param(u"numero"_s).setAsFloat(s.numero);
            state.param(u"ano"_s).setAsFloat(s.ano);
            state.open();
            lines << whatHappened(state, s);
        }
    }
    prompts::message(
        QCoreApplication::translate("talix::SkippedRequests",
                                    "As solicitações abaixo não foram alteradas, pois outro "
                                    "usuário as tratou depois que a lista foi lida:") +
            u"\n\n"_s + lines.join(u'\n') + u"\n\n"_s +
            QCoreApplication::translate("talix::SkippedRequests", "A lista será atualizada."),
        prompts::Icon::Warning);
}

} // namespace talix
