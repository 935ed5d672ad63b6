/*
 * Reads a request's decision and purchase columns into a plain value and derives from it the
 * status text and whether the request may still be changed. The three factories share stateFrom()
 * and differ in where each value comes from.
 */
#include "requests/RequestState.h"

#include "dbaccess/Field.h"
#include "dbaccess/Query.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Supplies tr() under the context talix::RequestState, which the plain struct does not have
// itself.
class StateTexts
{
    Q_DECLARE_TR_FUNCTIONS(talix::RequestState)
};

QString dateText(const QDate &date)
{
    return date.toString(u"dd/MM/yyyy"_s);
}

// `value` maps a column name to a QVariant. Nulls become an empty text, 0 or an invalid date,
// which aguarda() and texto() take as "not set".
template <class Value> RequestState stateFrom(Value value)
{
    RequestState s;
    s.aprovado = value(u"APROVADO"_s).toString().trimmed();
    s.autorizante = value(u"AUTORIZANTE"_s).toString();
    s.dataAprovacao = value(u"DATA_APROVACAO"_s).toDate();
    s.redirecionadaPara = value(u"USUARIO_REDIRECIONAMENTO"_s).toString();
    s.numeroProcesso = value(u"NUMERO_PROCESSO"_s).toDouble();
    s.ordemCompra = value(u"ORDEM_COMPRA"_s).toDouble();
    s.dataBaixa = value(u"DATA_BAIXA"_s).toDate();
    return s;
}

} // namespace

RequestState RequestState::of(const db::Query &query)
{
    return stateFrom([&](const QString &field) { return query.fieldByName(field).value(); });
}

RequestState RequestState::atRow(const db::Query &query, int row)
{
    return stateFrom([&](const QString &field) {
        const int i = query.fieldIndex(field);
        // A column the query lacks counts as null here.
        return i < 0 ? QVariant() : query.valueAt(row, i);
    });
}

RequestState RequestState::originalOf(const db::Query &query)
{
    return stateFrom([&](const QString &field) { return query.fieldByName(field).oldValue(); });
}

// The same conditions as TALIX_SOLICITACAO_AGUARDA in the SQL; change both together, or the window
// and the server will disagree.
bool RequestState::aguarda() const
{
    return aprovado == u"P"_s && !dataAprovacao.isValid() && numeroProcesso == 0 &&
           ordemCompra == 0 && !dataBaixa.isValid();
}

// The first match wins, so the purchase outranks the decision: an approved request with process 15
// and order 0 reads "Em compra", not "Aprovada".
QString RequestState::texto() const
{
    if (ordemCompra > 0)
        return StateTexts::tr("Comprada");
    if (numeroProcesso != 0)
        return StateTexts::tr("Em compra");
    if (dataBaixa.isValid())
        return StateTexts::tr("Baixada em %1").arg(dateText(dataBaixa));
    if (aprovado == u"S"_s)
        return autorizante.isEmpty() ? StateTexts::tr("Aprovada")
                                     : StateTexts::tr("Aprovada por %1 em %2")
                                           .arg(autorizante, dateText(dataAprovacao));
    if (aprovado == u"N"_s)
        return autorizante.isEmpty() ? StateTexts::tr("Não aprovada")
                                     : StateTexts::tr("Não aprovada por %1 em %2")
                                           .arg(autorizante, dateText(dataAprovacao));
    if (aprovado == u"P"_s && !dataAprovacao.isValid())
        return redirecionadaPara.isEmpty()
                   ? StateTexts::tr("Aguardando")
                   : StateTexts::tr("Aguardando (redirecionada para %1)").arg(redirecionadaPara);
    return StateTexts::tr("Sem decisão");
}

QString RequestState::motivoSomenteLeitura() const
{
    if (aguarda())
        return QString();
    return StateTexts::tr("%1: só uma solicitação que aguarda aprovação pode ser alterada ou "
                          "excluída.")
        .arg(texto());
}

} // namespace talix
