/*
 * Turns the server's decision codes into translated words. fromTo() joins the two sides of a
 * change, taking each from state() unless the entry is a redirection. Codes are trimmed first, so
 * padded values still match.
 */
#include "requests/DecisionTrailTexts.h"

using namespace Qt::StringLiterals;

namespace talix {

QString DecisionTrailTexts::action(const QString &acao)
{
    const QString a = acao.trimmed();
    if (a == u"aprovada"_s)
        return tr("aprovada");
    if (a == u"não aprovada"_s)
        return tr("não aprovada");
    if (a == u"redirecionada"_s)
        return tr("redirecionada");
    if (a == u"cancelada"_s)
        return tr("cancelada");
    if (a == u"alterada"_s)
        return tr("alterada");
    // An action not listed shows as the server's text, trimmed.
    return a;
}

QString DecisionTrailTexts::state(const QString &aprovado, const QString &redirecionamento)
{
    const QString a = aprovado.trimmed();
    const QString r = redirecionamento.trimmed();
    if (a == u"S"_s)
        return tr("aprovada");
    if (a == u"N"_s)
        return tr("não aprovada");
    // Only a waiting request names its redirection: 'P' with "COMPRAS" gives "aguardando COMPRAS".
    if (a == u"P"_s)
        return r.isEmpty() ? tr("aguardando") : tr("aguardando %1").arg(r);
    return tr("sem decisão");
}

QString DecisionTrailTexts::fromTo(const QString &acao, const QString &aprovadoAntes,
                                   const QString &aprovadoDepois,
                                   const QString &redirecionamentoAntes,
                                   const QString &redirecionamentoDepois)
{
    // A redirection shows the users instead of the states: from nobody to "COMPRAS" reads
    // "aguardando → COMPRAS".
    if (acao.trimmed() == u"redirecionada"_s) {
        const QString from = redirecionamentoAntes.trimmed();
        return (from.isEmpty() ? tr("aguardando") : from) + u" → "_s +
               redirecionamentoDepois.trimmed();
    }
    return state(aprovadoAntes, redirecionamentoAntes) + u" → "_s +
           state(aprovadoDepois, redirecionamentoDepois);
}

} // namespace talix
