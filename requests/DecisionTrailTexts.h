#pragma once

#include <QCoreApplication>
#include <QString>

namespace talix {

// The words for an entry of a request's decision trail: the server keeps codes, the view
// shows them in the user's language.
class DecisionTrailTexts
{
    Q_DECLARE_TR_FUNCTIONS(DecisionTrailTexts)

public:
    // "aprovada", "não aprovada", "redirecionada", "cancelada", "alterada" as the server
    // writes them; anything else as it came.
    static QString action(const QString &acao);
    // A request's decision state: APROVADO and who it waits for.
    static QString state(const QString &aprovado, const QString &redirecionamento);
    // "aguardando → aprovada"; for a redirection, from whom to whom it passed.
    static QString fromTo(const QString &acao, const QString &aprovadoAntes,
                          const QString &aprovadoDepois, const QString &redirecionamentoAntes,
                          const QString &redirecionamentoDepois);
};

} // namespace talix
