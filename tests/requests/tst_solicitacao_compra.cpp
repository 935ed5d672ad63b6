// The request list's data: its query, its update statements, the blocked-material rule and the
// figures shown beside a request, against the real server functions.
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/core/ModuleApplication.h"
#include "requests/StockFigures.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Collects the request numbers of the rows the query holds, sorted so that expected lists don't
// depend on the statement's row order. A query that isn't open gives an empty list, as an open one
// without rows does.
QList<int> numbers(db::Query &q)
{
    QList<int> out;
    if (!q.isActive())
        return out;
    const int column = q.fieldIndex(u"NUMERO_SOLICITACAO"_s);
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, column).toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// Sets all five stage parameters, to S or N, so that none keeps an earlier value. A stage is on
// when the text holds its first three characters: "AGU" sets AGUARDANDO to S and the other four to
// N. The match is case-sensitive, and EM_COMPRA needs its underscore, "EM_".
void bindFlags(db::Query &q, const QString &on)
{
    for (const QString &flag :
         {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
        q.param(flag).setAsString(on.contains(flag.left(3)) ? u"S"_s : u"N"_s);
}

} // namespace

// The tests work on the list's query and the figure functions directly and never show a window.
// Where a test writes, it reads the result back through the server rather than through the query
// that made the change.
class TestSolicitacaoCompra : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    TestDatabase &server() { return m_module->server(); }

private slots:
    // Qt Test runs this before each data row too, not just once per test function. A row may
    // therefore insert requests with fixed numbers, as listQueryByState does, without meeting
    // those of the row before.
    void init()
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        server().exec(kRequestsFixture);
    }
    // The windows and queries are locals of the tests, so they are already gone when the module
    // goes.
    void cleanup() { m_module.reset(); }

    // Company 0 lifts the company restriction; another value keeps to that company. The expected
    // numbers mix the shared fixture's requests with 20, 21 and 22, which the test inserts itself.
    void listQueryByState_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QList<int>>("expected");
        // Request 22 is also 'P' and in company 1, but its decision date keeps it out of the
        // waiting ones.
        QTest::newRow("waiting") << u"AGU"_s << 1.0 << QList<int>{1, 2, 3, 6, 7, 9};
        QTest::newRow("approved") << u"APR"_s << 1.0 << QList<int>{4};
        QTest::newRow("not approved, not written off") << u"NAO"_s << 2.0 << QList<int>{8};
        // Request 20 is approved like 4, but its process number 12 moves it here, so the approved
        // row above expects 4 alone.
        QTest::newRow("in a purchase process") << u"EM_"_s << 1.0 << QList<int>{20};
        QTest::newRow("bought") << u"COM"_s << 1.0 << QList<int>{5};
        // With every stage on and no company restriction, 21 and 22 are still absent: the first is
        // written off, the second is undecided yet carries a decision date. Request 8, of company
        // 2, shows that company 0 takes in the others.
        QTest::newRow("every state, every company")
            << u"AGU APR NAO EM_ COM"_s << 0.0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 20};
        // With every flag at N nothing is listed, even over all companies.
        QTest::newRow("no state") << QString() << 0.0 << QList<int>{};
    }

    void listQueryByState()
    {
        QFETCH(QString, flags);
        QFETCH(double, empresa);
        QFETCH(QList<int>, expected);
        // one in a purchase process, one not approved and written off, one waiting that has
        // a decision date
        server().exec(uR"(
          INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                                    quantidade, aprovado, data_aprovacao, numero_processo, ordem_compra, data_baixa)
          VALUES (2025, 20, 1, 100, 1, 'S', current_date, 12, 0, NULL),
                 (2025, 21, 1, 100, 1, 'N', current_date, NULL, 0, current_date),
                 (2025, 22, 1, 100, 1, 'P', current_date, NULL, 0, NULL);)"_s);
        TF_Solicitacao_Compra2_Novo lista;
        db::Query &q = *lista.Q_Solicitacao_Compra;
        bindFlags(q, flags);
        // Replaces the session's company, which the window has bound on construction; it has to be
        // set before the query opens.
        q.param(u"CODIGO_EMPRESA"_s).setAsFloat(empresa);
        q.open();
        QCOMPARE(numbers(q), expected);
    }

    // Checks what the constructor alone sets up, before anything is opened: the company parameter,
    // the list's query as main table, and a detail window that has the list as its parent.
    void createdForTheSessionsCompany()
    {
        TF_Solicitacao_Compra2_Novo lista;
        QCOMPARE(lista.Q_Solicitacao_Compra->param(u"CODIGO_EMPRESA"_s).value().toDouble(), 1.0);
        QCOMPARE(lista.MainTable.data(), lista.Q_Solicitacao_Compra);
        QVERIFY(lista.Detalhe);
        QCOMPARE(lista.Detalhe->parent(), &lista);
    }

    void keyRestriction()
    {
        TF_Solicitacao_Compra2_Novo lista;
        db::Query &q = *lista.Q_Solicitacao_Compra;
        // The added lines continue the statement's conditions and bring in two new parameters, so
        // they come before the binding of CHAVE and CHAVE2.
        q.addLine(u"AND S.ANO_SOLICITACAO = :CHAVE"_s);
        q.addLine(u"AND S.NUMERO_SOLICITACAO = :CHAVE2"_s);
        bindFlags(q, u"AGU APR NAO EM_ COM"_s);
        q.param(u"CODIGO_EMPRESA"_s).setAsFloat(0);
        q.param(u"CHAVE"_s).setAsFloat(2025);
        q.param(u"CHAVE2"_s).setAsFloat(8);
        q.open();
        QCOMPARE(numbers(q), QList<int>{8});
        q.close();
        // Unlike company 0, a zero key lifts nothing: it is compared as it stands and matches no
        // request.
        q.param(u"CHAVE"_s).setAsFloat(0);
        q.param(u"CHAVE2"_s).setAsFloat(0);
        q.open();
        QVERIFY(q.isEmpty());
    }

    // Makes one change, one insertion and one removal, and sends all three with a single
    // applyUpdates. Requests 2 and 9 are both waiting in company 1, so the "AGU" flag is enough
    // for locate to find them.
    void updateStatements()
    {
        TF_Solicitacao_Compra2_Novo lista;
        db::Query &q = *lista.Q_Solicitacao_Compra;
        bindFlags(q, u"AGU"_s);
        q.param(u"CODIGO_EMPRESA"_s).setAsFloat(1);
        q.open();

        // change: the cost object follows the budget cost object
        QVERIFY(q.locate(u"NUMERO_SOLICITACAO"_s, 2.0));
        q.edit();
        q.fieldByName(u"QUANTIDADE"_s).setValue(8.5);
        // Only the budget cost object is set; the server must end up with 7 in both cost object
        // columns.
        q.fieldByName(u"CODIGO_OBJETO_CUSTO_ORCAMENTO"_s).setValue(7.0);
        q.post();
        // new
        q.append();
        q.fieldByName(u"ANO_SOLICITACAO"_s).setValue(2025.0);
        q.fieldByName(u"NUMERO_SOLICITACAO"_s).setValue(30.0);
        q.fieldByName(u"CODIGO_EMPRESA"_s).setValue(1.0);
        q.fieldByName(u"TIPO"_s).setValue(1.0);
        q.fieldByName(u"DATA"_s).setValue(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
        q.fieldByName(u"CODIGO_MATERIAL"_s).setValue(100.0);
        q.fieldByName(u"QUANTIDADE"_s).setValue(2.0);
        q.fieldByName(u"APROVADO"_s).setValue(u"P"_s);
        q.fieldByName(u"PRIORIDADE"_s).setValue(0.0);
        q.fieldByName(u"ORDEM_COMPRA"_s).setValue(0.0);
        // CODIGO_OBJETO_CUSTO is left unset on the new record as well, so the 7 read back for it
        // can only come from this value.
        q.fieldByName(u"CODIGO_OBJETO_CUSTO_ORCAMENTO"_s).setValue(7.0);
        q.post();
        // removal
        QVERIFY(q.locate(u"NUMERO_SOLICITACAO"_s, 9.0));
        q.deleteRecord();
        q.applyUpdates();
        q.commitUpdates();

        QCOMPARE(server()
                     .scalar(u"SELECT quantidade || '/' || codigo_objeto_custo || '/' || "
                             u"codigo_objeto_custo_orcamento"
                             " FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 2"_s)
                     .toString(),
                 u"8.5000/7/7"_s);
        // The time is compared along with the date, since the insertion must keep the 09:00 and
        // not cut DATA down to a day.
        QCOMPARE(
            server()
                .scalar(u"SELECT codigo_objeto_custo || '/' || to_char(data, 'YYYY-MM-DD HH24:MI')"
                        " FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 30"_s)
                .toString(),
            u"7/2025-03-04 09:00"_s);
        QCOMPARE(
            server()
                .scalar(
                    u"SELECT count(*) FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 9"_s)
                .toInt(),
            0);
    }

    // In the history 'B' blocks and 'D' releases, and the latest entry of the material itself
    // decides. Each text is a list of VALUES rows, whose order matters when two entries share an
    // instant.
    void materialBlocked_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("no history") << QString() << false;
        QTest::newRow("blocked") << u"(100, '2025-01-01 10:00', 'B')"_s << true;
        QTest::newRow("released later")
            << u"(100, '2025-01-01 10:00', 'B'), (100, '2025-02-01 10:00', 'D')"_s << false;
        QTest::newRow("blocked again")
            << u"(100, '2025-01-01 10:00', 'D'), (100, '2025-02-01 10:00', 'B')"_s << true;
        // Both entries are of 2025-02-01 10:00, so the date can't decide; the 'B' inserted first
        // wins. The next row swaps them and expects the opposite.
        QTest::newRow("same instant: the first recorded decides")
            << u"(100, '2025-02-01 10:00', 'B'), (100, '2025-02-01 10:00', 'D')"_s << true;
        QTest::newRow("same instant the other way")
            << u"(100, '2025-02-01 10:00', 'D'), (100, '2025-02-01 10:00', 'B')"_s << false;
        // Material 300's block must not reach material 100, whether it has the same instant or, in
        // the next row, a later one.
        QTest::newRow("another material at the same instant")
            << u"(100, '2025-02-01 10:00', 'D'), (300, '2025-02-01 10:00', 'B')"_s << false;
        QTest::newRow("another material blocked later")
            << u"(100, '2025-02-01 10:00', 'D'), (300, '2025-03-01 10:00', 'B')"_s << false;
    }

    void materialBlocked()
    {
        QFETCH(QString, history);
        QFETCH(bool, blocked);
        // Without history the insert is skipped, because VALUES with nothing after it is not valid
        // SQL.
        if (!history.isEmpty())
            server().exec(
                u"INSERT INTO talix_mat.historico_bloqueio_material (codigo_material, data, tipo)"
                " VALUES "_s +
                history);
        TF_Solicitacao_Compra2_Novo lista;
        QCOMPARE(lista.Material_Bloqueado(100), blocked);
    }

    // Nine figures in the order formatted() gives them, the current stock first. The found flag
    // tells real zeros from missing data: requests 7 and 9 both show nine zeros, but only 9 has a
    // stock row.
    void figures_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("found");
        QTest::newRow("warehouse 10")
            << 1 << QStringList{u"31.00"_s, u"5.00"_s,  u"50.00"_s, u"9.00"_s, u"7.00"_s,
                                u"3.67"_s,  u"12.00"_s, u"20.00"_s, u"3.00"_s}
            << true;
        // Differs from request 1 in the seventh figure alone, 10.00 against 12.00; the stock
        // figures are the same because the default warehouse stands in for the missing one.
        QTest::newRow("no warehouse: the default one")
            << 2 << QStringList{u"31.00"_s, u"5.00"_s,  u"50.00"_s, u"9.00"_s, u"7.00"_s,
                                u"3.67"_s,  u"10.00"_s, u"20.00"_s, u"3.00"_s}
            << true;
        QTest::newRow("warehouse 11: its stock, the default warehouse's company")
            << 3 << QStringList{u"7.00"_s, u"2.00"_s, u"20.00"_s, u"9.00"_s, u"7.00"_s,
                                u"3.67"_s, u"0.00"_s, u"20.00"_s, u"3.00"_s}
            << true;
        QTest::newRow("no material") << 6 << QStringList(9, u"0.00"_s) << false;
        QTest::newRow("no active stock row") << 7 << QStringList(9, u"0.00"_s) << false;
        QTest::newRow("no minimum or maximum anywhere")
            << 9 << QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
                                u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
            << true;
    }

    // The figures as the request list's row gives them, read without any window.
    void figures()
    {
        QFETCH(int, numero);
        QFETCH(QStringList, expected);
        QFETCH(bool, found);
        // PostgreSQL's concat_ws skips nulls, so without the coalesce a request without material
        // would lose its first field and shift the rest. With it, request 6 still splits into four
        // parts, the first one empty.
        const QString row =
            server()
                .scalar(u"SELECT concat_ws('|', coalesce(codigo_material::text, ''), "
                        u"coalesce(codigo_almoxarifado, 0),"
                        " codigo_empresa, to_char(data, 'YYYY-MM-DD')) FROM "
                        "talix_mat.solicitacao_compra"
                        " WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s.arg(numero))
                .toString();
        const QStringList f = row.split(u'|');
        StockFiguresKey key;
        // A missing material stays unset rather than becoming 0, whereas a missing warehouse is
        // passed as 0.
        if (!f.at(0).isEmpty())
            key.material = f.at(0).toDouble();
        key.almoxarifado = f.at(1).toDouble();
        key.empresa = f.at(2).toDouble();
        key.data = QDate::fromString(f.at(3), Qt::ISODate);
        key.ano = 2025;
        key.numero = numero;
        const StockFigures figures = readStockFigures(key);
        QCOMPARE(figures.formatted(), expected);
        QCOMPARE(figures.found, found);
    }

    // The pending list dates a request DATA_SOLICITACAO, the request's own record DATA: one
    // reader gives the same key from both, and a record being edited gives its edits.
    void figuresKeyOfTheListAndOfTheRecord_data()
    {
        QTest::addColumn<int>("numero");
        QTest::newRow("warehouse 10") << 1;
        QTest::newRow("no warehouse") << 2;
        QTest::newRow("no material") << 6;
    }

    // Builds the key from two queries that name the date differently, and compares both with the
    // values read straight from the table.
    void figuresKeyOfTheListAndOfTheRecord()
    {
        QFETCH(int, numero);
        const QString where =
            u" WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s.arg(numero);
        const QStringList f =
            server()
                .scalar(u"SELECT concat_ws('|', coalesce(codigo_material::text, ''), "
                        u"coalesce(codigo_almoxarifado, 0), codigo_empresa, "
                        u"to_char(data, 'YYYY-MM-DD')) FROM talix_mat.solicitacao_compra"_s +
                        where)
                .toString()
                .split(u'|');
        db::Query list(&dataBase());
        list.setSqlText(u"SELECT numero_solicitacao, ano_solicitacao, codigo_empresa, "
                        u"codigo_material, codigo_almoxarifado, data AS data_solicitacao "
                        u"FROM talix_mat.solicitacao_compra"_s +
                        where);
        list.open();
        db::Query record(&dataBase());
        record.setSqlText(u"SELECT * FROM talix_mat.v_solicitacao_compra_aberto"_s + where);
        record.setCachedUpdates(true); // edited in memory only
        record.open();
        for (const db::Query *q : {&list, &record}) {
            const StockFiguresKey key = StockFiguresKey::of(*q);
            // Tested apart from the value, because the next comparison gives 0 on both sides when
            // there is no material.
            QCOMPARE(key.material.has_value(), !f.at(0).isEmpty());
            QCOMPARE(key.material.value_or(0), f.at(0).toDouble());
            QCOMPARE(key.almoxarifado, f.at(1).toDouble());
            QCOMPARE(key.empresa, f.at(2).toDouble());
            QCOMPARE(key.data, QDate::fromString(f.at(3), Qt::ISODate));
            QCOMPARE(key.ano, 2025.0);
            QCOMPARE(key.numero, double(numero));
        }
        // The record is left in edit without a post, so the key has to come from the values being
        // edited. The time 10:30 drops out, and the cleared material gives an unset one.
        record.edit();
        record.fieldByName(u"DATA"_s).setValue(QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
        record.fieldByName(u"CODIGO_MATERIAL"_s).clear();
        const StockFiguresKey edited = StockFiguresKey::of(record);
        QCOMPARE(edited.data, QDate(2024, 2, 29));
        QVERIFY(!edited.material);
    }

    // The rule works on the displayed text, so zero must be recognised with either decimal
    // separator, while 0.01 still counts as a quantity.
    void pendingButtonRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::newRow("zero with a comma") << u"0,00"_s << false;
        QTest::newRow("zero with a point") << u"0.00"_s << false;
        QTest::newRow("a quantity") << u"12,00"_s << true;
        QTest::newRow("a small quantity") << u"0.01"_s << true;
    }

    void pendingButtonRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, visible);
        QCOMPARE(pendingRequestsButtonVisible(text), visible);
    }

    void figuresFollowTheWorkstationsSeparators()
    {
        StockFigures f;
        f.estoqueAtual = 1234.5;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const QStringList pt = f.formatted();
        // The default locale holds for the whole process. It is put back before the comparisons,
        // since a failing QCOMPARE leaves the function at once and would pass Brazilian separators
        // on to later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(pt.at(0), u"1.234,50"_s);
        QCOMPARE(pt.at(6), u"0,00"_s);
        QVERIFY(!pendingRequestsButtonVisible(pt.at(6)));
        // The same object now gives another text for 1234.5: the separators are taken when
        // formatted() is called, not stored with the figures.
        QCOMPARE(f.formatted().at(0), u"1,234.50"_s);
    }
};

// Supplies main and the application object that the windows built in these tests need. The moc
// include below it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSolicitacaoCompra)
#include "tst_solicitacao_compra.moc"
