// The data module: preparing a session the module opens itself, adopting the host's, the
// current company, the localizer file and the language dispatcher.
//
// The localizer file, "traducaodevexpress.ini" beside the main program, is an INI file:
//
//   [Languages]
//   0=English
//   1=Português
//   [Português]
//   GridNoData=<Nenhum dado para exibir>
//
// [Languages] numbers the file's languages from 0. The module takes the language numbered 1
// (the last one when the file lists fewer) and reads its texts from the group of that name,
// one key per built-in text of the grids and editors. A file without languages leaves the
// built-in texts; a file that cannot be read stops the module's creation.
#include "data/DataModule_Library.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/windows/BaseForms.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::TestDatabase;

namespace {

QString localizerFile()
{
    return TDataModule_Library::localizerPath();
}

// Clears whatever stands under the localizer's name, a file or a folder. QFile::remove does not
// take a folder and rmdir does not take a file, so both run and their results are ignored; with
// nothing there, both simply fail.
void removeLocalizerFile()
{
    const QString path = localizerFile();
    // The case without read permission strips every permission from the file; owner access is
    // given back before removing it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
    QDir().rmdir(path);
}

// Writes the bytes as given, so accented language names keep the encoding of the literals. The
// file is flushed and closed when f leaves scope, before the caller creates a module that reads
// it.
void writeLocalizerFile(const QByteArray &content)
{
    QFile f(localizerFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// What one query tells about a session. currentUser follows a role switch while sessionUser stays
// the login, so the two together show whether the module changed role.
struct SessionState
{
    double empresa;
    QString currentUser;
    QString sessionUser;
    QString dateStyle;
};

// Opening the query also connects a component that is still closed, so this call can be what sets
// off the module's preparation. The result fills SessionState by position: the columns selected
// must keep the order of its members.
SessionState sessionStateOf(db::Database &database)
{
    db::Query q(&database);
    q.setSqlText(u"SELECT pkg_talix.get_empresa(), current_user::text, session_user::text, "
                 u"current_setting('DateStyle')"_s);
    q.open();
    return {q.field(0).asFloat(), q.field(1).asString(), q.field(2).asString(),
            q.field(3).asString()};
}

// Counts its retranslations, after the base class has done its own, so a test can tell one
// language change from two or none.
class CountingWindow : public TF_Single_Form
{
public:
    int retranslations = 0;

protected:
    void retranslateUi() override
    {
        TF_Single_Form::retranslateUi();
        ++retranslations;
    }
};

} // namespace

// Every test starts with a fresh database and no localizer file, then creates its own module on
// the stack. Whatever the module reads at creation, the localizer file above all, has to be in
// place before that line.
class TestDataModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;

    // Parameters for a login of the module's own, with the extra entries appended last. Without a
    // DEFAULT COMPANY among them the list covers the absent case.
    QStringList ownParams(const QStringList &extra = {}) const
    {
        return m_server->paramList(u"APROVADOR"_s, u"senha"_s) + extra;
    }

private slots:
    void init()
    {
        // The file lies beside the program and not in the test database, so a run that was cut
        // short may have left one behind.
        removeLocalizerFile();
        m_server = std::make_unique<TestDatabase>();
        // the user's own default company, so that "company 1" can only come from the module
        m_server->exec(uR"(
            INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um'), (3, 'Três'), (7, 'Sete');
            INSERT INTO talix.usuario_configuracao VALUES ('APROVADOR', 3);
            CREATE TABLE public.preparo (n serial, passo text, papel text);
            GRANT INSERT ON public.preparo TO PUBLIC;
            GRANT USAGE ON SEQUENCE public.preparo_n_seq TO PUBLIC;
            CREATE OR REPLACE FUNCTION talix.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
            BEGIN
              INSERT INTO public.preparo (passo, papel) VALUES ('nls', current_user);
              PERFORM set_config('DateStyle', 'ISO, DMY', false);
            END $$;
            CREATE OR REPLACE FUNCTION pkg_talix.set_empresa(p_empresa float8) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN
              INSERT INTO public.preparo (passo, papel) VALUES ('empresa ' || p_empresa, current_user);
              PERFORM pkg_talix.set_empresa(p_empresa::numeric);
            END $$;)"_s);
    }
    // Runs after a failed test as well, so an unreadable localizer file does not stop the module
    // in the next one.
    void cleanup()
    {
        m_server.reset();
        removeLocalizerFile();
    }

    // Blanks around the number are ignored, and anything that gives no usable number falls back to
    // company 1. "nan" has its own row because number parsers commonly accept it, so a check for a
    // failed conversion alone would let it through.
    void ownConnectionSelectsTheDefaultCompany_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<double>("empresa");
        QTest::newRow("7") << QStringList{u"DEFAULT COMPANY=7"_s} << 7.0;
        QTest::newRow("blanks around") << QStringList{u"DEFAULT COMPANY= 7 "_s} << 7.0;
        QTest::newRow("not a number") << QStringList{u"DEFAULT COMPANY=x"_s} << 1.0;
        QTest::newRow("nan") << QStringList{u"DEFAULT COMPANY=nan"_s} << 1.0;
        QTest::newRow("empty") << QStringList{u"DEFAULT COMPANY="_s} << 1.0;
        QTest::newRow("absent") << QStringList{} << 1.0;
    }
    // Lets the module open its own session and checks the outcome twice: the state the session
    // ends in, and the log of the steps that led there.
    void ownConnectionSelectsTheDefaultCompany()
    {
        QFETCH(QStringList, extra);
        QFETCH(double, empresa);
        TDataModule_Library module;
        module.Database1->setParams(ownParams(extra));
        // a query opening while no handle is held connects the component by itself
        const SessionState s = sessionStateOf(*module.Database1);
        QVERIFY(module.Database1->ownsConnection());
        QCOMPARE(s.empresa, empresa);
        // The login is APROVADOR but the work is done as talix_user, so the role was switched
        // during the preparation.
        QCOMPARE(s.currentUser, u"talix_user"_s);
        QCOMPARE(s.sessionUser, u"APROVADOR"_s);
        QCOMPARE(s.dateStyle, u"ISO, DMY"_s);
        const QString log =
            m_server
                ->scalar(u"SELECT string_agg(passo || ':' || papel, ',' ORDER BY n) FROM preparo"_s)
                .toString();
        // Date format first, company second, both already under the switched role. For the row "7"
        // the log reads "nls:talix_user,empresa 7:talix_user"; the double 7.0 prints as 7 both
        // here and on the server.
        QCOMPARE(log, u"nls:talix_user,empresa %1:talix_user"_s.arg(empresa));
    }

    // The first preparation step raises an error. It has to reach the caller of open(), and
    // neither an active query nor a half-prepared connection may remain.
    void failingPreparationStopsAndPropagates()
    {
        m_server->exec(uR"(
            CREATE OR REPLACE FUNCTION talix.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
            BEGIN RAISE EXCEPTION 'formato recusado'; END $$;)"_s);
        TDataModule_Library module;
        module.Database1->setParams(ownParams({u"DEFAULT COMPANY=7"_s}));
        // The session object is shared by the whole process, so the count is compared with its
        // value before the attempt and not with zero.
        const int before = db::Session::instance().connectionCount();
        db::Query q(module.Database1);
        q.setSqlText(u"SELECT 1"_s);
        try {
            q.open();
            QFAIL("the failing preparation was swallowed");
        } catch (const db::DbError &e) {
            QVERIFY2(e.message().contains(u"formato recusado"_s), qPrintable(e.message()));
        }
        QVERIFY(!q.isActive());
        QVERIFY(!module.Database1->isConnected());
        QCOMPARE(db::Session::instance().connectionCount(), before);
        // The replaced function no longer logs, so a row here could only come from the company
        // step, which must not run after the failure.
        QCOMPARE(m_server->scalar(u"SELECT count(*) FROM preparo"_s).toInt(), 0);
    }

    void adoptionLeavesTheHostSessionAsItIs()
    {
        // Declared before the module, so it is destroyed after it and the adopted handle outlives
        // its user.
        auto host = m_server->connect(u"APROVADOR"_s);
        TDataModule_Library module;
        module.Database1->setParams(ownParams({u"DEFAULT COMPANY=7"_s}));
        module.Database1->adopt(host->handle());
        const SessionState s = sessionStateOf(*module.Database1);
        // 3 is the user's own default from init(); the 7 in the module's parameters does not count
        // for an adopted session.
        QCOMPARE(s.empresa, 3.0);
        QCOMPARE(s.currentUser, u"APROVADOR"_s);
        QVERIFY(s.dateStyle != u"ISO, DMY"_s);
        // Neither preparation step was called on the host's session.
        QCOMPARE(m_server->scalar(u"SELECT count(*) FROM preparo"_s).toInt(), 0);

        // the company set through the module is the host session's company
        module.SetEmpresa(7);
        QCOMPARE(sessionStateOf(*host).empresa, 7.0);
        // Closing an adopted connection only detaches the module; the host's handle has to stay
        // open.
        module.Database1->close();
        QVERIFY(host->handle()->isOpen());
    }

    void missingLocalizerFileKeepsBuiltInTexts()
    {
        TDataModule_Library module;
        QVERIFY(!module.cxLocalizer.isActive());
        QCOMPARE(module.cxLocalizer.text(u"GridNoData"_s, u"<padrão>"_s), u"<padrão>"_s);
    }

    // Two ways for the name to exist and still not be readable, as opposed to a missing file,
    // which is no error.
    void unreadableLocalizerFileStopsTheCreation_data()
    {
        QTest::addColumn<bool>("asDirectory");
        QTest::newRow("a folder under the file's name") << true;
        QTest::newRow("no read permission") << false;
    }
    void unreadableLocalizerFileStopsTheCreation()
    {
        QFETCH(bool, asDirectory);
        if (asDirectory) {
            QVERIFY(QDir().mkdir(localizerFile()));
        } else {
            // Root reads files whatever their permissions, so the module would be created
            // normally. The skip comes before the file is written.
            if (::geteuid() == 0)
                QSKIP("running as root: file permissions do not stop reads");
            writeLocalizerFile("[Languages]\n0=English\n");
            QVERIFY(QFile::setPermissions(localizerFile(), {}));
        }
        // The file is read in the constructor, so the module is created inside the try. The
        // message must name the path, so that a user can tell which file to mend.
        try {
            TDataModule_Library module;
            QFAIL("the data module was created over an unreadable localizer file");
        } catch (const std::runtime_error &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(localizerFile()), e.what());
        }
    }

    // With three languages, number 1 is the middle one, so taking the first or the last would both
    // show up. With one language, number 1 is past the end and number 0 is used.
    void localizerTakesTheFilesSecondLanguage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("one language")
            << QByteArray("[Languages]\n0=English\n[English]\nGridNoData=<No data>\n")
            << u"English"_s << u"<No data>"_s;
        QTest::newRow("three languages")
            << QByteArray("[Languages]\n0=English\n1=Português\n2=Español\n"
                          "[English]\nGridNoData=<No data>\n"
                          "[Português]\nGridNoData=<Nenhum dado para exibir>\n"
                          "[Español]\nGridNoData=<Sin datos>\n")
            << u"Português"_s << u"<Nenhum dado para exibir>"_s;
    }
    void localizerTakesTheFilesSecondLanguage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, language);
        QFETCH(QString, text);
        // Has to come before the module, which reads the file once it is created.
        writeLocalizerFile(content);
        TDataModule_Library module;
        QVERIFY(module.cxLocalizer.isActive());
        QCOMPARE(module.cxLocalizer.language(), language);
        QCOMPARE(module.cxLocalizer.text(u"GridNoData"_s, u"<padrão>"_s), text);
        // a text the file does not carry stays built in
        QCOMPARE(module.cxLocalizer.text(u"Other"_s, u"<padrão>"_s), u"<padrão>"_s);
    }

    // Follows a language change through the dispatcher: the signal goes out once, and each window
    // retranslates once, shown or not.
    void languageReachesEveryWindowOnce()
    {
        TDataModule_Library module;
        LanguageDispatcher &dispatcher = *module.siLangDispatcher_Main;
        // Language numbers count from 1 in this order: 1 is Portuguese, 2 Spanish and 3 English.
        QCOMPARE(LanguageDispatcher::languages(),
                 (QStringList{u"Portuguese"_s, u"Spanish"_s, u"English"_s}));
        QCOMPARE(dispatcher.activeLanguage(), 1);
        // The second window is never shown, which proves that the change does not depend on
        // visibility.
        CountingWindow open, hidden;
        open.show();
        QSignalSpy changed(&dispatcher, &LanguageDispatcher::languageChanged);

        dispatcher.setActiveLanguage(2);
        QCOMPARE(dispatcher.activeLanguage(), 2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        // The windows may retranslate only once the event loop runs, so the counts are awaited and
        // not read straight away.
        QTRY_COMPARE(open.retranslations, 1);
        QTRY_COMPARE(hidden.retranslations, 1);

        // the active language again: nothing happens
        dispatcher.setActiveLanguage(2);
        // Waiting for a count cannot prove that nothing happens. Pending events are delivered by
        // hand first, so a stray retranslation would already be counted below.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(open.retranslations, 1);

        dispatcher.setActiveLanguage(1);
        QCOMPARE(dispatcher.activeLanguage(), 1);
        // Two real changes, two retranslations; the repeated choice between them added none.
        QTRY_COMPARE(open.retranslations, 2);
    }

    // Qt's own windows speak the module's language: the print preview, in Portuguese from
    // the start, then in each language chosen.
    void qtsOwnWindowsFollowTheLanguage()
    {
        TDataModule_Library module;
        LanguageDispatcher &dispatcher = *module.siLangDispatcher_Main;
        // Builds a new dialog at each call, so its texts are those of the language active at that
        // moment. The window title goes in first, which is what first() relies on below.
        auto previewTexts = [] {
            QPrinter printer;
            QPrintPreviewDialog preview(&printer);
            QStringList texts{preview.windowTitle()};
            for (const QAction *a : preview.findChildren<QAction *>())
                texts << a->text();
            return texts;
        };
        dispatcher.setActiveLanguage(1); // as the session hand-over sets it
        QVERIFY2(previewTexts().contains(u"Próxima página"_s),
                 qPrintable(previewTexts().join(u'|')));
        QCOMPARE(previewTexts().first(), u"Visualizar impressão"_s);
        dispatcher.setActiveLanguage(2);
        QVERIFY(previewTexts().contains(u"Página siguiente"_s));
        // Key names are looked up directly, in the context Qt keeps them under, because the
        // preview does not show them.
        QCOMPARE(QCoreApplication::translate("QShortcut", "Return"), u"Retorno"_s);
        dispatcher.setActiveLanguage(3);
        QVERIFY(previewTexts().contains(u"Next page"_s));
        // Going back to an earlier language shows that the translations chosen in between do not
        // stay in front.
        dispatcher.setActiveLanguage(1);
        QVERIFY(previewTexts().contains(u"Próxima página"_s));
    }
};

// Creates a QApplication, which the windows and the print preview need.
QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
