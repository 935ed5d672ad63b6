// The pending list's statement returns the rows of its former form, with the same values in
// the same order, for every approver and company: on the demo data and on the cases where a
// rewrite goes wrong first (deep hierarchies, redirections outside the groups, quotes, absent
// approvers, costs that differ by company).
#include "approval/ApprovalSql.h"
#include "dbaccess/Query.h"
#include "tests/approval/AguardandoCustoPorLinha.h"
#include "tests/approval/ApprovalFixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

std::unique_ptr<db::Query> openList(db::Database &db, const QStringList &sql, const QString &user,
                                    int company)
{
    auto q = std::make_unique<db::Query>(&db);
    q->setSql(sql);
    q->param(u"usuario"_s).setAsString(user);
    q->param(u"us"_s).setAsString(user);
    q->param(u"codigo_empresa"_s).setAsFloat(company);
    q->open();
    q->fetchAll();
    return q;
}

// Both statements for `user` in `company`: the same fields, rows and values, in order. Returns
// the rows as "number:reason" (T rows with whom they stand in for) and each value once, so a
// case can also say what it expects.
QString sameAsBefore(db::Database &db, const QString &user, int company)
{
    auto before = openList(db, Q_AguardandoCustoPorLinha, user, company);
    auto now = openList(db, approvalsql::Q_Aguardando, user, company);
    const QString where = u"%1, empresa %2"_s.arg(user).arg(company);
    if (now->fieldCount() != before->fieldCount() || now->recordCount() != before->recordCount())
        return u"%1: %2 campos, %3 linhas; antes %4 campos, %5 linhas"_s.arg(where)
            .arg(now->fieldCount())
            .arg(now->recordCount())
            .arg(before->fieldCount())
            .arg(before->recordCount());
    for (int f = 0; f < before->fieldCount(); ++f) {
        if (now->field(f).name() != before->field(f).name())
            return where + u": campo %1 é %2, antes %3"_s.arg(f).arg(now->field(f).name(),
                                                                     before->field(f).name());
        for (int row = 0; row < before->recordCount(); ++row) {
            const QVariant a = now->valueAt(row, f);
            const QVariant b = before->valueAt(row, f);
            if (a != b || a.isNull() != b.isNull() || a.metaType() != b.metaType())
                return where + u": linha %1 %2 = %3, antes %4"_s.arg(row).arg(
                                   before->field(f).name(), a.toString(), b.toString());
        }
    }
    QStringList out;
    const int n = now->fieldIndex(u"NUMERO_SOLICITACAO"_s);
    const int m = now->fieldIndex(u"MOTIVO"_s);
    const int s = now->fieldIndex(u"SUBSTITUINDO"_s);
    const int v = now->fieldIndex(u"VALOR_UNITARIO"_s);
    for (int row = 0; row < now->recordCount(); ++row) {
        QString line = now->valueAt(row, n).toString() + u':' + now->valueAt(row, m).toString();
        if (!now->valueAt(row, s).isNull())
            line += u'/' + now->valueAt(row, s).toString();
        if (!now->valueAt(row, v).isNull())
            line += u'=' + now->valueAt(row, v).toString();
        out << line;
    }
    return out.join(u' ');
}

// Request 2025/n of company c, material m, employee f, entered by u, waiting (redirected to r).
QString request(int n, int c, int m, int f, const QString &u, const QString &r = QString())
{
    return u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
           " codigo_empresa, codigo_material, quantidade, aprovado, codigo_funcionario,"
           " codigo_usuario, usuario_redirecionamento) VALUES (2025, %1, %2, %3, 2, 'P', %4,"
           " %5, %6);"_s.arg(n)
               .arg(c)
               .arg(m)
               .arg(f)
               .arg(u"'"_s + u + u"'"_s, r.isEmpty() ? u"NULL"_s : u"'"_s + r + u"'"_s);
}

QString absence(const QString &user, const QString &substitute)
{
    return u"INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio,"
           " data_fim) VALUES ('%1', '%2', current_date - 1, current_date + 7);"_s.arg(user,
                                                                                       substitute);
}

} // namespace

class TestAguardando : public QObject
{
    Q_OBJECT

private slots:
    // Every user who confirms a group, is redirected to or stands in for someone, in every
    // company and in all of them, with the demo's absence in force.
    void theDemoListsAreTheFormerOnes()
    {
        TestDatabase server(TestDatabase::Template::Demo);
        QVERIFY(server
                    .scalar(u"SELECT count(*) FROM talix_mat.substituto_aprovador"
                            " WHERE current_date BETWEEN data_inicio AND data_fim"_s)
                    .toInt() > 0);
        const QStringList users =
            server
                .scalar(u"SELECT string_agg(DISTINCT u, ',') FROM ("
                        " SELECT usuario AS u FROM talix_mat.grupo_usuario"
                        " UNION SELECT usuario_redirecionamento FROM talix_mat.solicitacao_compra"
                        " UNION SELECT substituto FROM talix_mat.substituto_aprovador) x"
                        " WHERE u IN (SELECT rolname FROM pg_roles WHERE rolcanlogin)"_s)
                .toString()
                .split(u',');
        QVERIFY(users.size() >= 5);
        int rows = 0;
        for (const QString &user : users) {
            auto db = server.connect(user, u"talix"_s);
            for (int company = 0; company <= 6; ++company) {
                const QString listed = sameAsBefore(*db, user, company);
                QVERIFY2(!listed.contains(u", empresa "_s), qPrintable(listed));
                rows += listed.isEmpty() ? 0 : int(listed.count(u' ')) + 1;
            }
        }
        QVERIFY(rows > 40); // the demo's approvers do wait on requests
    }

    // On the approval fixture: APROVADOR > APROVADOR2 > SOLICITANTE, CHEFE > OUTRO; group
    // (1,1) APROVADOR and APROVADOR2, (1,2) CHEFE; APROVADOR waits on 1 (company 1), 2
    // (company 2) and 11 (redirected to him). Each row: what the case adds, who logs in, the
    // user the list is read for, and that user's whole list (all companies).
    void theEdgeCasesAreTheFormerOnes_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the fixture")
            << QString() << u"APROVADOR"_s << u"APROVADOR"_s << u"1:S 11:R 2:P"_s;
        // 13 works for SOLICITANTE, who works for APROVADOR2, who works for APROVADOR
        const QString deep = u"INSERT INTO talix_rh.funcionario (codigo_funcionario, nome,"
                             " username, codigo_empresa, codigo_superior) VALUES"
                             " (13, 'Nina Neta', 'NETA', 1, 12);"_s +
                             request(3, 1, 101, 13, u"SOLICITANTE"_s);
        QTest::newRow("indirect subordinate, three levels down")
            << deep << u"APROVADOR"_s << u"APROVADOR"_s << u"1:S 3:S 11:R 2:P"_s;
        QTest::newRow("indirect subordinate, two levels down")
            << deep << u"APROVADOR2"_s << u"APROVADOR2"_s << u"1:S 3:S"_s;
        // 12 is of CHEFE's group (1,2): redirected to APROVADOR2, who confirms only (1,1)
        const QString outside = request(12, 1, 102, 21, u"OUTRO"_s, u"APROVADOR2"_s) +
                                request(13, 1, 102, 21, u"OUTRO"_s, u"SOLICITANTE"_s) +
                                u"INSERT INTO talix.usuario_empresa VALUES ('SOLICITANTE', 1);"_s;
        QTest::newRow("redirected outside the approver's groups")
            << outside << u"APROVADOR2"_s << u"APROVADOR2"_s << u"1:S 12:R"_s;
        QTest::newRow("redirected to someone who confirms no group")
            << outside << u"SOLICITANTE"_s << u"SOLICITANTE"_s << QString();
        // FANTASMA is an employee without a login: what he entered is nobody's to redirect
        QTest::newRow("redirected, entered by a user who cannot log in")
            << u"INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username,"
               " codigo_empresa) VALUES (40, 'Fábio Fantasma', 'FANTASMA', 1);"_s +
                   request(14, 1, 101, 40, u"FANTASMA"_s, u"APROVADOR"_s)
            << u"APROVADOR"_s << u"APROVADOR"_s << u"1:S 11:R 2:P"_s;
        QTest::newRow("quotes in the user, the names and the material")
            << u"INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username,"
               " codigo_empresa, codigo_superior) VALUES"
               " (30, 'Dona O''Brien', 'O''BRIEN', 1, NULL),"
               " (31, 'João \"Jota\" D''Ávila', 'DAVILA', 1, 30);"
               "INSERT INTO talix_mat.grupo_usuario VALUES (1, 1, 'O''BRIEN', 1);"
               "UPDATE talix_mat.material SET nome = 'Chave 1/2\" d''água' WHERE codigo_material = "
               "101;"
               "UPDATE talix_mat.grupo SET nome = 'Fixação \"leve\" d''aço' WHERE codigo_grupo = 1;"_s +
                   request(4, 1, 101, 31, u"SOLICITANTE"_s) +
                   request(5, 2, 101, 30, u"SOLICITANTE"_s, u"O''BRIEN"_s)
            << u"APROVADOR"_s << u"O'BRIEN"_s << u"4:S 5:R"_s;
        // nobody may use company 3; OUTRO only company 1
        QTest::newRow("a company the user may not use")
            << request(6, 3, 101, 12, u"SOLICITANTE"_s) +
                   request(7, 3, 102, 21, u"OUTRO"_s, u"APROVADOR"_s)
            << u"APROVADOR"_s << u"APROVADOR"_s << u"1:S 11:R 2:P"_s;
        const QString chefe = request(12, 1, 102, 21, u"OUTRO"_s);
        QTest::newRow("standing in for an absent approver")
            << chefe + absence(u"APROVADOR"_s, u"CHEFE"_s) << u"CHEFE"_s << u"CHEFE"_s
            << u"1:T/APROVADOR 11:T/APROVADOR 12:S"_s;
        QTest::newRow("standing in, the request in the user's own list too")
            << absence(u"APROVADOR"_s, u"APROVADOR2"_s) << u"APROVADOR2"_s << u"APROVADOR2"_s
            << u"1:S 11:T/APROVADOR 2:T/APROVADOR"_s;
        QTest::newRow("standing in for two, one of them absent for a third")
            << chefe + absence(u"APROVADOR"_s, u"APROVADOR2"_s) +
                   absence(u"CHEFE"_s, u"APROVADOR2"_s) + absence(u"APROVADOR2"_s, u"OUTRO"_s)
            << u"APROVADOR2"_s << u"APROVADOR2"_s
            << u"1:S 11:T/APROVADOR 12:T/CHEFE 2:T/APROVADOR"_s;
        // entries of 101 in both companies at different prices, none of 102: the value is
        // the cost of the row's own company, and none without entries
        const QString costs =
            u"INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa)"
            " VALUES (1, 'Central', 1), (2, 'Fábrica', 2);"
            "INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado,"
            " codigo_material, data, tipo, quantidade, valor_unitario) VALUES"
            " (1, 1, 101, localtimestamp(0) - interval '3 days', 'E', 10, 2.5),"
            " (1, 1, 101, localtimestamp(0) - interval '2 days', 'E', 30, 3.5),"
            " (2, 2, 101, localtimestamp(0) - interval '2 days', 'E', 4, 7),"
            " (1, 1, 101, localtimestamp(0) + interval '2 days', 'E', 100, 90);"_s +
            request(8, 1, 101, 12, u"SOLICITANTE"_s) + request(9, 2, 101, 11, u"APROVADOR2"_s);
        QTest::newRow("one material, a cost for each company")
            << costs << u"APROVADOR"_s << u"APROVADOR"_s
            << u"1:S=4012.125 8:S=6.5 11:R 2:P=21 9:S=14"_s;
    }
    void theEdgeCasesAreTheFormerOnes()
    {
        QFETCH(QString, extra);
        QFETCH(QString, login);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        TestDatabase server;
        server.exec(kApprovalFixture);
        if (!extra.isEmpty())
            server.exec(extra);
        auto db = server.connect(login);
        for (int company = 1; company <= 3; ++company) {
            const QString listed = sameAsBefore(*db, user, company);
            QVERIFY2(!listed.contains(u", empresa "_s), qPrintable(listed));
        }
        QCOMPARE(sameAsBefore(*db, user, 0), expected);
    }
};

QTEST_MAIN(TestAguardando)
#include "tst_aguardando.moc"
