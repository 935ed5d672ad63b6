// The small server questions the windows ask, on the module's connection as the host shares it.
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "tests/support/ModuleFixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ModuleFixture;

namespace {

// A white 3 by 2 image with one coloured pixel at (1, 1). BMP stores it without loss, so that
// pixel can be compared exactly after the trip through the database, and its position would reveal
// a flipped image.
QByteArray smallBitmap()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(200, 10, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is named here.
    image.save(&buffer, "BMP");
    return bytes;
}

// Writes bytes as a PostgreSQL hex literal: 42 4D becomes '\x424d'::bytea. Hex digits contain no
// quote, so any content can be put into the statement text.
QString byteaLiteral(const QByteArray &bytes)
{
    return u"'\\x"_s + QString::fromLatin1(bytes.toHex()) + u"'::bytea"_s;
}

} // namespace

// The helpers are free functions that find the connection through the global module. The fixture
// sets that up for each test, while server() changes and checks data from outside the helpers.
class TestHelpers : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;

    test::TestDatabase &server() { return m_module->server(); }

private slots:
    // Company 1 has accented letters for the case rule, and company 3 has no city, which gives the
    // lookups a row that exists with a null in it.
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        server().exec(uR"(
            INSERT INTO talix_fis.empresa (codigo_empresa, razao_social, cidade)
            VALUES (1, 'Comércio e Indústria Ação Ltda', 'Curitiba'), (2, 'Dois', 'Recife'), (3, 'Três', NULL);)"_s);
    }
    void cleanup() { m_module.reset(); }

    void nomeEmpresa()
    {
        // only a to z change case
        QCOMPARE(NomeEmpresa(1), u"COMéRCIO E INDúSTRIA AçãO LTDA"_s);
        // An unknown company gives an empty name and no error.
        QCOMPARE(NomeEmpresa(99), QString());

        // no company: answered without the server, even with no way to reach it
        db::Database &database = dataBase();
        // Kept so that they can be put back at the end. The connection is closed before the list
        // is emptied, because parameters can only change while it is detached.
        const QStringList params = database.params();
        database.close();
        database.setParams({});
        QCOMPARE(NomeEmpresa(0), u"<Todas>"_s);
        QCOMPARE(NomeEmpresa(-1), u"<Todas>"_s);
        // The counterpart of the two lines above: a real company needs the server, and without
        // parameters that fails. It proves that the answers for 0 and -1 came without a
        // connection.
        QVERIFY_THROWS_EXCEPTION(db::DbError, NomeEmpresa(1));
        database.setParams(params);
    }

    // Each row stores its logo in company 1 and then selects a company. In "no company row" the
    // logo is good but company 99 does not exist.
    void logotipoEmpresaNeverFails_data()
    {
        QTest::addColumn<double>("empresa");
        QTest::addColumn<QString>("logotipo");
        QTest::addColumn<QSize>("size"); // 0x0: no image
        QTest::newRow("a bitmap") << 1.0 << byteaLiteral(smallBitmap()) << QSize(3, 2);
        QTest::newRow("no company row") << 99.0 << byteaLiteral(smallBitmap()) << QSize(0, 0);
        QTest::newRow("null") << 1.0 << u"NULL"_s << QSize(0, 0);
        // Starts with the BMP signature, so a check of the first two bytes alone would accept it.
        QTest::newRow("not a bitmap")
            << 1.0 << byteaLiteral(QByteArrayLiteral("BM\x10\x00garbage\xff\xfe")) << QSize(0, 0);
        // The file and info headers of a BMP take 54 bytes together, so 30 bytes end in the middle
        // of them.
        QTest::newRow("a bitmap cut short")
            << 1.0 << byteaLiteral(smallBitmap().left(30)) << QSize(0, 0);
    }
    void logotipoEmpresaNeverFails()
    {
        QFETCH(double, empresa);
        QFETCH(QString, logotipo);
        QFETCH(QSize, size);
        server().exec(
            u"UPDATE talix_fis.empresa SET logotipo = %1 WHERE codigo_empresa = 1"_s.arg(logotipo));
        // LogotipoEmpresa takes no argument: it reads the logo of the session's current company,
        // so that has to be selected first.
        DataModule_Library->SetEmpresa(empresa);
        const QImage image = LogotipoEmpresa();
        QCOMPARE(image.size(), size);
        // A null image has size 0x0, so the expected size also says whether an image is expected.
        QCOMPARE(image.isNull(), size.isEmpty());
        if (!image.isNull())
            QCOMPARE(image.pixel(1, 1), qRgb(200, 10, 20));
    }

    // A connection that cannot be opened gives a null image here, where NomeEmpresa throws.
    void logotipoEmpresaWithoutConnection()
    {
        db::Database &database = dataBase();
        const QStringList params = database.params();
        database.close();
        database.setParams({u"SERVER NAME=/nonexistent"_s});
        QVERIFY(LogotipoEmpresa().isNull());
        database.setParams(params);
    }

    void usuarioAtualIsTheLoginUser()
    {
        QCOMPARE(UsuarioAtual(), u"APROVADOR"_s);
        // not the role the session may have switched to
        db::Query q(&dataBase());
        // SET ROLE changes current_user but leaves session_user, so a helper that asked for the
        // former would now answer talix_user.
        q.setSqlText(u"SET ROLE talix_user"_s);
        q.execSql();
        QCOMPARE(UsuarioAtual(), u"APROVADOR"_s);
    }

    void buscaValor()
    {
        // Fixes the table and both columns, in mixed case, so that each check below varies only
        // the key and the optional second condition.
        const auto razao = [](const QVariant &key,
                              const std::optional<std::pair<QString, QVariant>> &extra =
                                  std::nullopt) {
            return BuscaValor(u"TALIX_FIS.EMPRESA"_s, u"Razao_social"_s, u"Codigo_Empresa"_s, key,
                              extra);
        };
        // The key column is numeric, and the same row must be found whether the key arrives as a
        // double, an integer or text.
        QCOMPARE(razao(2.0), QVariant(u"Dois"_s));
        QCOMPARE(razao(2), QVariant(u"Dois"_s));
        QCOMPARE(razao(u"2"_s), QVariant(u"Dois"_s));
        QVERIFY(razao(42.0).isNull());
        // A null key matches no row, and the result is null without an error.
        QVERIFY(razao(QVariant()).isNull());
        // The extra pair is a second condition that must hold too: company 1 is found with
        // Curitiba, but not with Recife.
        QCOMPARE(razao(1.0, std::pair{u"cidade"_s, QVariant(u"Curitiba"_s)}),
                 QVariant(u"Comércio e Indústria Ação Ltda"_s));
        QVERIFY(razao(1.0, std::pair{u"cidade"_s, QVariant(u"Recife"_s)}).isNull());
        // the result keeps its own type
        const QVariant codigo =
            BuscaValor(u"talix_fis.empresa"_s, u"codigo_empresa"_s, u"razao_social"_s, u"Três"_s);
        // The key was text, yet the result is a number: its type comes from the column read and
        // not from the key.
        QCOMPARE(codigo.typeId(), QMetaType::Double);
        QCOMPARE(codigo.toDouble(), 3.0);
        // The row exists but its city is null, so the caller gets the same answer as for no row at
        // all.
        QVERIFY(BuscaValor(u"talix_fis.empresa"_s, u"cidade"_s, u"codigo_empresa"_s, 3.0).isNull());
    }

    // Table and column names cannot be sent as bound values, so they have to be checked before
    // they enter the statement. A name may carry a schema but not a third part.
    void oddIdentifiersAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << u"talix_fis.empresa\"; DROP TABLE talix_fis.empresa; --"_s;
        QTest::newRow("blank") << u"razao social"_s;
        QTest::newRow("expression") << u"1) OR (1=1"_s;
        QTest::newRow("three parts") << u"a.b.c"_s;
        QTest::newRow("empty") << QString();
    }
    // Tries each odd name in every place a name can stand: table, result column, key column, extra
    // condition and configuration column.
    void oddIdentifiersAreRefused()
    {
        QFETCH(QString, name);
        const QString table = u"talix_fis.empresa"_s, result = u"razao_social"_s,
                      key = u"codigo_empresa"_s;
        QVERIFY_THROWS_EXCEPTION(db::DbError, BuscaValor(name, result, key, 1.0));
        QVERIFY_THROWS_EXCEPTION(db::DbError, BuscaValor(table, name, key, 1.0));
        QVERIFY_THROWS_EXCEPTION(db::DbError, BuscaValor(table, result, name, 1.0));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 BuscaValor(table, result, key, 1.0, std::pair{name, QVariant(1)}));
        QVERIFY_THROWS_EXCEPTION(db::DbError, ValorConfiguracao(name));
        // The three companies are still there, so the DROP inside the first name was not run.
        QCOMPARE(server().scalar(u"SELECT count(*) FROM talix_fis.empresa"_s).toInt(), 3);
    }

    void valorConfiguracao()
    {
        // The configuration table has no row yet; that gives null, as does a null column further
        // down.
        QVERIFY(ValorConfiguracao(u"DATA_SOLICITACAO_COMPRA"_s).isNull());
        server().exec(
            u"INSERT INTO talix.config_talix (data_solicitacao_compra, plano_contas_unificado) VALUES (1, NULL)"_s);
        QCOMPARE(ValorConfiguracao(u"DATA_SOLICITACAO_COMPRA"_s), QVariant(1.0));
        QVERIFY(ValorConfiguracao(u"plano_contas_unificado"_s).isNull());
        // A column that does not exist is an error and not null, so a mistyped name is noticed.
        QVERIFY_THROWS_EXCEPTION(db::DbError, ValorConfiguracao(u"nao_existe"_s));
    }

    // Read again after the change, so an answer remembered from the first call would fail.
    void empresaAtualFollowsTheSession()
    {
        QCOMPARE(EmpresaAtual(), 1);
        DataModule_Library->SetEmpresa(3);
        QCOMPARE(EmpresaAtual(), 3);
    }

    void proximoSequencial()
    {
        // Blanks are trimmed and case does not matter: both spellings reach the same sequence, so
        // the second call continues with 2.
        QCOMPARE(ProximoSequencial(u"  TALIX_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS \t"_s), 1.0);
        QCOMPARE(ProximoSequencial(u"talix_mat.sq_solicitacao_compra_anexos"_s), 2.0);
        // The error must quote the name as it was asked for, trimmed but otherwise unchanged.
        for (const QString &name :
             {u"  talix_mat.nao_existe  "_s,
              u" x'); DROP SEQUENCE talix_mat.sq_solicitacao_compra; -- "_s}) {
            try {
                ProximoSequencial(name);
                QFAIL("an unknown sequence gave a number");
            } catch (const std::exception &e) {
                QCOMPARE(QString::fromUtf8(e.what()),
                         u"Sequence "_s + name.trimmed() + u" não existe!"_s);
            }
        }
        // Still starts at 1, so the sequence was neither dropped by the name above nor advanced by
        // the failed calls.
        QCOMPARE(ProximoSequencial(u"talix_mat.sq_solicitacao_compra"_s), 1.0);
    }

    void dataServidorIsTheServerClockToTheSecond()
    {
        const QDateTime server = DataServidor();
        const QDateTime admin =
            m_module->server().scalar(u"SELECT LOCALTIMESTAMP(0)"_s).toDateTime();
        QVERIFY(server.isValid());
        QCOMPARE(server.time().msec(), 0);
        // The two clocks are read one after the other and each is cut to whole seconds, so a small
        // difference is normal.
        QVERIFY2(qAbs(server.secsTo(admin)) <= 2,
                 qPrintable(server.toString(Qt::ISODate) + u" / "_s + admin.toString(Qt::ISODate)));
    }

    // Walks one query through its states. Closed, browsing, or in edit or insert without a new
    // value, it counts as unchanged; a value that differs from the one read counts as a change.
    void registroAlterado()
    {
        server().exec(uR"(
            CREATE TABLE public.registro (id numeric PRIMARY KEY, nome varchar(20), valor numeric, dados bytea);
            INSERT INTO public.registro VALUES (1, 'um', 10, '\x01');
            GRANT ALL ON public.registro TO talix_user;)"_s);
        QVERIFY(!RegistroAlterado(nullptr));
        db::Query q(&dataBase());
        // Edits stay in memory, so the cancels below undo them and the stored row keeps its values
        // throughout.
        q.setCachedUpdates(true);
        q.setSqlText(u"SELECT id, nome, valor, dados FROM public.registro WHERE id = :id"_s);
        q.param(u"id"_s).setAsFloat(1);
        QVERIFY(!RegistroAlterado(&q)); // closed
        q.open();
        QVERIFY(!RegistroAlterado(&q)); // browsing

        q.edit();
        QVERIFY(!RegistroAlterado(&q));
        // From 10 to 11 is a change. Writing the text "10" afterwards is not, because the
        // comparison is by the column's value and not by how it was given or how often it was
        // written.
        q.fieldByName(u"valor"_s).setValue(11);
        QVERIFY(RegistroAlterado(&q));
        q.fieldByName(u"valor"_s).setValue(u"10"_s); // back to the value read
        QVERIFY(!RegistroAlterado(&q));
        // The same byte the row already holds. Blobs are not compared, so the write itself counts.
        q.fieldByName(u"dados"_s).setValue(QByteArray("\x01"));
        QVERIFY(RegistroAlterado(&q)); // a blob counts once written
        q.cancel();

        q.insert();
        QVERIFY(!RegistroAlterado(&q));
        q.fieldByName(u"nome"_s).setValue(u"novo"_s);
        QVERIFY(RegistroAlterado(&q));
        q.cancel();

        // an empty result: inserting into it is still a change once a value is typed
        q.close();
        // No row has this id, so the query opens empty and there is no current record to compare
        // with.
        q.param(u"id"_s).setAsFloat(42);
        q.open();
        QVERIFY(!RegistroAlterado(&q));
        q.insert();
        QVERIFY(!RegistroAlterado(&q));
        q.fieldByName(u"valor"_s).setValue(5);
        QVERIFY(RegistroAlterado(&q));
    }
};

// The helpers return a QImage and the tests run with a full application object.
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
