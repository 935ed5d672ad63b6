/*
 * Fills the shared search window's own query with the statement for redirection candidates, binds
 * the current user to it, names the columns and hands back whatever the window's Open returns. A
 * missing window raises an error before anything is touched.
 */
#include "approval/ApproverSearch.h"

#include "approval/ApprovalSql.h"
#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/Query.h"
#include "framework/lookup/PesquisaGlobal.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

class ApproverSearchTexts
{
    Q_DECLARE_TR_FUNCTIONS(talix::ApproverSearch)
};

} // namespace

QVariant chooseApprover()
{
    if (!F_PesquisaGlobal2)
        throw WindowUnavailableError(
            ApproverSearchTexts::tr("A janela de pesquisa não está disponível."));
    // the current user is left out through a bound value, never statement text
    const QString sql = approvalsql::CandidatosRedirecionamento;
    db::Query &search = *F_PesquisaGlobal2->Query;
    // The query belongs to the window and outlives this call, so it is closed before its statement
    // is replaced.
    search.close();
    search.setSql({sql});
    // The parameter belongs to the statement just set, hence the bind after setSql.
    search.param(u"usuario_redirecionador"_s).setAsString(UsuarioAtual());
    F_PesquisaGlobal2->setColumnTitles(
        {{u"NOME"_s, ApproverSearchTexts::tr("Nome")},
         {u"USERNAME"_s, ApproverSearchTexts::tr("Usuário")},
         {u"USER_ID"_s, ApproverSearchTexts::tr("Código do usuário")}});
    return F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgStyle::pgWordSearch);
}

} // namespace talix
