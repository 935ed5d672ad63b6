#include "approval/RequestView.h"

#include "dbaccess/Query.h"
#include "framework/BusyCursor.h"
#include "framework/Prompts.h"
#include "requests/RequestsSql.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

void showRequestReadOnly(QWidget *owner, double empresa, double ano, double numero)
{
    // the list goes first: releasing it releases the detail window with it
    auto lista = std::make_unique<TF_Solicitacao_Compra2_Novo>(owner);
    F_Solicitacao_Compra2_Novo = lista.get();
    const auto forget = qScopeGuard([] { F_Solicitacao_Compra2_Novo = nullptr; });

    db::Query &q = *lista->Q_Solicitacao_Compra;
    {
        const BusyCursor busy;
        q.setSql(requestssql::SolicitacaoPorChave);
        q.param(u"CHAVE"_s).setAsFloat(ano);
        q.param(u"CHAVE2"_s).setAsFloat(numero);
        q.param(u"codigo_empresa"_s).setAsFloat(empresa);
        q.open();
    }
    // a request deleted after the list was read: said, instead of a blank request
    if (q.isEmpty() && (ano != 0 || numero != 0)) {
        prompts::message(QCoreApplication::translate(
                             "talix::RequestView",
                             "A solicitação %1/%2 não foi encontrada: outro usuário pode tê-la "
                             "excluído.")
                             .arg(ano, 0, 'f', 0)
                             .arg(numero, 0, 'f', 0),
                         prompts::Icon::Warning);
        return;
    }

    TF_Detalhe_Solicitacao_Compra2_Novo &detalhe = *lista->Detalhe;
    detalhe.MainTable = &q;
    detalhe.prepareReadOnlyView();
    detalhe.exec();
}

} // namespace talix
