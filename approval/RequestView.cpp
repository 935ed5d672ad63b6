#include "approval/RequestView.h"

#include "dbaccess/Query.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/Prompts.h"
#include "requests/RequestsSql.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace talix {

void giveFieldsOneReadOnlyLook(QWidget *window)
{
    // Some fields are disabled, others only read-only: grey and white at random would look
    // like a difference that is not there.
    const QPalette &own = window->palette();
    const QColor ground = own.color(QPalette::Active, QPalette::Window);
    const QColor text = own.color(QPalette::Active, QPalette::WindowText);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        bool field = false;
        if (auto *line = qobject_cast<QLineEdit *>(w))
            field = line->isReadOnly() || !line->isEnabled();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            field = spin->isReadOnly() || !spin->isEnabled();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            field = plain->isReadOnly() || !plain->isEnabled();
        else if (auto *rich = qobject_cast<QTextEdit *>(w))
            field = rich->isReadOnly() || !rich->isEnabled();
        if (!field || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue; // a spin box's own line edit follows the box
        QPalette p = w->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Base, ground);
            p.setColor(group, QPalette::Text, text);
        }
        w->setPalette(p);
    }
}

std::optional<RequestKey> RequestKey::of(const db::Query &list)
{
    if (!list.isActive() || list.isEmpty() || list.currentRow() < 0)
        return std::nullopt;
    return RequestKey{list.fieldByName(u"CODIGO_EMPRESA"_s).asFloat(),
                      list.fieldByName(u"ANO_SOLICITACAO"_s).asFloat(),
                      list.fieldByName(u"NUMERO_SOLICITACAO"_s).asFloat()};
}

void showRequestReadOnly(QWidget *owner, const RequestKey &key)
{
    // the list goes first: releasing it releases the detail window with it
    auto lista = std::make_unique<TF_Solicitacao_Compra2_Novo>(owner);
    F_Solicitacao_Compra2_Novo = lista.get();

    db::Query &q = *lista->Q_Solicitacao_Compra;
    {
        const BusyCursor busy;
        q.setSql(requestssql::SolicitacaoPorChave);
        q.param(u"CHAVE"_s).setAsFloat(key.ano);
        q.param(u"CHAVE2"_s).setAsFloat(key.numero);
        q.param(u"codigo_empresa"_s).setAsFloat(key.empresa);
        q.open();
    }
    // a request deleted after the list was read: said, instead of a blank request
    if (q.isEmpty() && (key.ano != 0 || key.numero != 0)) {
        prompts::message(QCoreApplication::translate(
                             "talix::RequestView",
                             "A solicitação %1/%2 não foi encontrada: outro usuário pode tê-la "
                             "excluído.")
                             .arg(key.ano, 0, 'f', 0)
                             .arg(key.numero, 0, 'f', 0),
                         prompts::Icon::Warning);
        return;
    }

    TF_Detalhe_Solicitacao_Compra2_Novo &detalhe = *lista->Detalhe;
    detalhe.MainTable = &q;
    detalhe.prepareReadOnlyView();
    giveFieldsOneReadOnlyLook(&detalhe);
    // showing the window colours the company and date fields for editing: once it is shown,
    // they get the look of the rest again
    QTimer::singleShot(0, &detalhe, [&detalhe] { giveFieldsOneReadOnlyLook(&detalhe); });
    detalhe.exec();
}

} // namespace talix
