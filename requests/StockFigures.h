#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace talix::db {
class Database;
class Query;
} // namespace talix::db

namespace talix {

// The nine figures shown beside a purchase request: stock, consumption, pending quantities
// and last purchase price of its material. A figure the server has no value for is 0.
struct StockFigures
{
    double estoqueAtual = 0;
    double estoqueMinimo = 0;
    double estoqueMaximo = 0;
    double consumoMesAtual = 0;
    double consumoMesAnterior = 0;
    double consumoMedioTrimestral = 0;
    double qtdeSolicitacaoPendente = 0;
    double ocPendente = 0;
    double precoUltimaCompra = 0;
    // Whether the server had a row: the material has an active stock row for the warehouse.
    bool found = false;

    std::array<double, 9> values() const;
    // Each figure as "###,##0.00" with the workstation's separators, in the order of values().
    QStringList formatted() const;
};

// The figures' words, one table for the request view and the pending screen's panel: three
// groups of three figures, in the order of StockFigures::values().
class StockFigureTexts
{
    Q_DECLARE_TR_FUNCTIONS(StockFigureTexts)

public:
    static constexpr int kCount = 9;
    static constexpr int kPerGroup = 3;

    // "Estoque", "Consumo", "Compras": one heading a group.
    static QStringList headings();
    // What each figure is, in the order of values().
    static QStringList names();
};

// What identifies the figures of one request.
struct StockFiguresKey
{
    std::optional<double> material; // none: the request has no material
    double almoxarifado = 0;        // 0: the material's default warehouse
    double empresa = 0;
    QDate data; // the request date, without its time of day
    double ano = 0;
    double numero = 0;

    // The key of the current record of a query over requests, as it stands (edits included).
    // The request date is DATA_SOLICITACAO in the pending list and DATA in the request's own
    // record; a column the query lacks reads as none.
    static StockFiguresKey of(const db::Query &requests);
};

// Reads the figures on `database` (the module's "Data_Base" when none is given). Without a
// material nothing is asked and every figure is 0. A server failure goes on to the caller.
StockFigures readStockFigures(const StockFiguresKey &key, db::Database *database = nullptr);

// Whether the pending requests button shows for that formatted quantity: not for a zero
// written with either decimal separator.
bool pendingRequestsButtonVisible(const QString &formattedQuantity);

} // namespace talix
