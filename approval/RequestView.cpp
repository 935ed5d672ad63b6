#include "approval/RequestView.h"

#include "dbaccess/Query.h"
#include "framework/BusyCursor.h"
#include "requests/RequestsSql.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"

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
        for (const QString &line : requestssql::ChaveSolicitacao)
            q.addLine(line);
        for (const QString &flag :
             {u"aguardando"_s, u"aprovada"_s, u"nao_aprovada"_s, u"em_compra"_s, u"comprada"_s})
            q.param(flag).setAsString(u"S"_s);
        q.param(u"CHAVE"_s).setAsFloat(ano);
        q.param(u"CHAVE2"_s).setAsFloat(numero);
        q.param(u"codigo_empresa"_s).setAsFloat(empresa);
        q.open();
    }

    TF_Detalhe_Solicitacao_Compra2_Novo &detalhe = *lista->Detalhe;
    detalhe.MainTable = &q;
    detalhe.prepareReadOnlyView();
    detalhe.exec();
}

} // namespace talix
