#pragma once

#include <QDate>
#include <QString>

namespace talix::db {
class Query;
}

namespace talix {

// Where a request stands, from its decision columns and its purchase process.
struct RequestState
{
    QString aprovado; // 'P', 'S', 'N' or empty
    QString autorizante;
    QDate dataAprovacao;
    QString redirecionadaPara;
    double numeroProcesso = 0;
    double ordemCompra = 0;
    QDate dataBaixa;

    // Of the current row of a query over the requests.
    static RequestState of(const db::Query &query);
    // Of a fetched row of a query over the requests.
    static RequestState atRow(const db::Query &query, int row);
    // Of the current row's values as they were read.
    static RequestState originalOf(const db::Query &query);

    // Still waiting: no decision, no purchase process, not bought, not written off. A
    // redirected request still waits.
    bool aguarda() const;
    // "Aguardando", "Aprovada por ASOUZA em 14/12/2026", "Não aprovada", "Em compra",
    // "Comprada", in the user's language.
    QString texto() const;
    // Why a request in this state cannot be changed or withdrawn; empty while it waits.
    QString motivoSomenteLeitura() const;
    bool operator==(const RequestState &other) const = default;
};

} // namespace talix
