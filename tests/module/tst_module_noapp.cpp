// A host without a QApplication: the module refuses to work and says why, without crashing.
#include "tests/module/ModuleHost.h"

#include <QCoreApplication>
#include <QTest>

using talix::test::ModuleHost;

class TestModuleWithoutWidgets : public QObject
{
    Q_OBJECT

private slots:
    void refusesClearly()
    {
        ModuleHost module;
        QVERIFY2(module.load(), qPrintable(module.errorString()));
        module.DBSync(nullptr);
        module.executa(true);
        const QString error = qApp->property("talixModuleError").toString();
        QVERIFY2(error.contains(QStringLiteral("QApplication")), qPrintable(error));
        module.LibExit();
        QVERIFY(module.unload());
    }
};

QTEST_GUILESS_MAIN(TestModuleWithoutWidgets)
#include "tst_module_noapp.moc"
