// The handler guard: where a failure of a window's event handler ends up.
#include "dbaccess/DbError.h"
#include "framework/core/Abort.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;

// The application object and its handler are shared by the tests, so each test installs what it
// needs and cleanup takes it out again.
class TestModuleApplication : public QObject
{
    Q_OBJECT

    ModuleApplication &app() { return ModuleApplication::instance(); }

private slots:
    // The handlers installed below capture locals of their test by reference, so none may stay
    // behind once the test has returned.
    void cleanup() { app().setExceptionHandler({}); }

    void abortIsSilent()
    {
        prompts::Script script;
        int handled = 0;
        guarded([] { throw Abort(); });
        // The abort is thrown once without a handler and once with one, as neither the message box
        // nor the handler may react to it.
        app().setExceptionHandler([&](const std::exception &) { ++handled; });
        guarded([] { throw Abort(); });
        QCOMPARE(handled, 0);
        QVERIFY(script.shown().isEmpty());
    }

    void failuresGoToTheInstalledHandler()
    {
        prompts::Script script;
        QString seen, state;
        app().setExceptionHandler([&](const std::exception &e) {
            // The cast succeeds only if the guard hands over the exception as it was thrown; a
            // copy made as std::exception would have lost the SQL state.
            const auto *db = dynamic_cast<const db::DbError *>(&e);
            QVERIFY(db);
            seen = db->message();
            state = db->sqlState();
        });
        guarded([] { throw db::DbError(u"ERROR:  relação não existe\n(42P01)"_s, u"42P01"_s); });
        QCOMPARE(seen, u"ERROR:  relação não existe\n(42P01)"_s);
        QCOMPARE(state, u"42P01"_s);
        QVERIFY(script.shown().isEmpty());
    }

    void withoutHandlerAMessageBoxShowsTheFailure_data()
    {
        QTest::addColumn<bool>("handlerThrows");
        QTest::newRow("no handler") << false;
        QTest::newRow("the handler itself fails") << true;
    }
    void withoutHandlerAMessageBoxShowsTheFailure()
    {
        QFETCH(bool, handlerThrows);
        prompts::Script script;
        // When the handler fails too, the box must show the failure that started it, not the
        // handler's own text.
        if (handlerThrows)
            app().setExceptionHandler([](const std::exception &) {
                throw std::runtime_error("janela de erro indisponível");
            });
        guarded([] { throw db::DbError(u"ERROR:  valor inválido"_s, u"22P02"_s); });
        guarded([] { throw std::runtime_error("Falha ao gravar o anexo"); });
        // An int is no std::exception and carries no message, so the general text is expected for
        // it.
        guarded([] { throw 42; });
        // One box per failure, in the order thrown, and the same three in both data rows.
        QCOMPARE(script.texts(),
                 (QStringList{u"ERROR:  valor inválido"_s, u"Falha ao gravar o anexo"_s,
                              u"Ocorreu um erro desconhecido."_s}));
        for (const auto &shown : script.shown())
            QCOMPARE(shown.icon, prompts::Icon::Error);
    }
};

QTEST_MAIN(TestModuleApplication)
#include "tst_moduleapplication.moc"
