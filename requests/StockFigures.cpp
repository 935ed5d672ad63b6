/*
 * Turns the current record of a request query into a key, runs the stock panel query with it and
 * returns nine numbers, raw or as display text. The key has to be taken while the query stands on
 * the wanted record; the reading then needs just that key and a database. The order fixed in
 * values() is shared by the formatted texts, the names and the server's columns, so a change to
 * one means changing the others.
 */
#include "requests/StockFigures.h"

#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"
#include "requests/RequestsSql.h"

using namespace Qt::StringLiterals;

namespace talix {

std::array<double, 9> StockFigures::values() const
{
    return {estoqueAtual,       estoqueMinimo,          estoqueMaximo,           consumoMesAtual,
            consumoMesAnterior, consumoMedioTrimestral, qtdeSolicitacaoPendente, ocPendente,
            precoUltimaCompra};
}

QStringList StockFigures::formatted() const
{
    QStringList out;
    for (const double v : values())
        out << db::formatFloat(u"###,##0.00"_s, v);
    return out;
}

QStringList StockFigureTexts::headings()
{
    return {tr("Estoque"), tr("Consumo"), tr("Compras")};
}

QStringList StockFigureTexts::names()
{
    return {tr("Atual"),
            tr("Mínimo"),
            tr("Máximo"),
            tr("Mês atual"),
            tr("Mês anterior"),
            tr("Consumo Médio"),
            tr("Solicitações Pendentes"),
            tr("Ordens Pendentes"),
            tr("Preço da última compra")};
}

StockFiguresKey StockFiguresKey::of(const db::Query &requests)
{
    const auto value = [&requests](const QString &name) {
        const db::Field *f = requests.findField(name);
        return f ? f->value() : QVariant();
    };
    StockFiguresKey key;
    const QVariant material = value(u"CODIGO_MATERIAL"_s);
    // A null material stays unset: converted to 0, it would pass the test in readStockFigures()
    // and be queried as code 0.
    if (!material.isNull())
        key.material = material.toDouble();
    key.almoxarifado = value(u"CODIGO_ALMOXARIFADO"_s).toDouble();
    key.empresa = value(u"CODIGO_EMPRESA"_s).toDouble();
    // The column is chosen by its presence, not its value: a null DATA_SOLICITACAO does not fall
    // back to DATA.
    const QVariant data =
        requests.findField(u"DATA_SOLICITACAO"_s) ? value(u"DATA_SOLICITACAO"_s) : value(u"DATA"_s);
    key.data = data.toDate();
    key.ano = value(u"ANO_SOLICITACAO"_s).toDouble();
    key.numero = value(u"NUMERO_SOLICITACAO"_s).toDouble();
    return key;
}

StockFigures readStockFigures(const StockFiguresKey &key, db::Database *database)
{
    StockFigures figures;
    if (!key.material)
        return figures;
    db::Query q(database ? database : &dataBase());
    q.setSql(requestssql::PainelEstoque);
    q.param(u"codigo_almoxarifado"_s).setAsFloat(key.almoxarifado);
    q.param(u"codigo_material"_s).setAsFloat(*key.material);
    if (key.data.isValid())
        q.param(u"data_solicitacao"_s).setAsDate(key.data);
    else
        q.param(u"data_solicitacao"_s).setDataType(db::FieldType::Date);
    q.param(u"codigo_empresa"_s).setAsFloat(key.empresa);
    q.param(u"ano_solicitacao"_s).setAsFloat(key.ano);
    q.param(u"numero_solicitacao"_s).setAsFloat(key.numero);
    q.open();
    if (q.isEmpty())
        return figures;
    figures.found = true;
    // a null figure reads 0, like the figures the server already wraps
    auto at = [&q](int i) { return q.field(i).asFloat(); };
    // Read by position, so the select list of PainelEstoque has to keep this order.
    figures.estoqueAtual = at(0);
    figures.estoqueMinimo = at(1);
    figures.estoqueMaximo = at(2);
    figures.consumoMesAtual = at(3);
    figures.consumoMesAnterior = at(4);
    figures.consumoMedioTrimestral = at(5);
    figures.qtdeSolicitacaoPendente = at(6);
    figures.ocPendente = at(7);
    figures.precoUltimaCompra = at(8);
    return figures;
}

bool pendingRequestsButtonVisible(const QString &formattedQuantity)
{
    // The rounded text decides: 0.004 reads as zero and hides the button, 0.01 shows it.
    return formattedQuantity != u"0,00"_s && formattedQuantity != u"0.00"_s;
}

} // namespace talix
