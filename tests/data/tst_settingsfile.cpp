// Writing one choice into the settings file keeps everything else a deployer wrote there.
#include "data/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Compares whole files byte for byte, because a settings writer that rebuilt the file would lose
// comments, order or line ends and still give the right values.
class TestSettingsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The folder below the temporary one is not created here, so the first row, without a file,
    // also has the writer create the folder.
    QString path() const { return m_dir.filePath(u"talix/confirma_compra.conf"_s); }

private slots:
    // Runs after each data row too, so "no file" and the others do not see an earlier row's file.
    void cleanup() { QFile::remove(path()); }

    void oneLineChanges_data()
    {
        QTest::addColumn<QByteArray>("before"); // "-": no file
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray("-")
                                 << QByteArray("[Pendentes]\npainel_estoque=true\n");
        // A new section goes to the end, set apart by one blank line.
        QTest::newRow("comments and other sections kept")
            << QByteArray("; servidor da filial\n[Database]\nserver=/run/pg # socket\n")
            << QByteArray("; servidor da filial\n[Database]\nserver=/run/pg # socket\n\n"
                          "[Pendentes]\npainel_estoque=true\n");
        // Only the key's own line is rewritten, without the blanks around the equals sign; the
        // comment above and the key below stay.
        QTest::newRow("replaced where it stands")
            << QByteArray("[Pendentes]\n# painel ao lado\npainel_estoque = false\noutro=1\n")
            << QByteArray("[Pendentes]\n# painel ao lado\npainel_estoque=true\noutro=1\n");
        // The new key goes before the blank line that separates the sections, not after it.
        QTest::newRow("added at the section's end")
            << QByteArray("[Pendentes]\noutro=1\n\n[Database]\nserver=a\n")
            << QByteArray("[Pendentes]\noutro=1\npainel_estoque=true\n\n[Database]\nserver=a\n");
        // The key also exists in an earlier section, so a search by key alone would change the
        // wrong line.
        QTest::newRow("same key in another section untouched")
            << QByteArray("[Database]\npainel_estoque=x\n[Pendentes]\n")
            << QByteArray("[Database]\npainel_estoque=x\n[Pendentes]\npainel_estoque=true\n");
        // The rewritten line takes over the file's CRLF ends.
        QTest::newRow("windows line ends") << QByteArray("[Pendentes]\r\npainel_estoque=false\r\n")
                                           << QByteArray("[Pendentes]\r\npainel_estoque=true\r\n");
        QTest::newRow("no line end at the end") << QByteArray("[Pendentes]\npainel_estoque=false")
                                                << QByteArray("[Pendentes]\npainel_estoque=true");
    }
    void oneLineChanges()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (before != "-") {
            QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QVERIFY(talix::writeIniValue(path(), u"Pendentes"_s, u"painel_estoque"_s, u"true"_s));
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        // Reads the value back through QSettings, to show that the text written is also understood
        // as INI.
        QCOMPARE(
            QSettings(path(), QSettings::IniFormat).value(u"Pendentes/painel_estoque"_s).toBool(),
            true);
    }

    // A file only its owner may read stays so.
    void permissionsKept()
    {
        QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
        {
            // The inner block closes the file, so its content and permissions are on disk before
            // the writer opens it.
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Database]\nserver=a\n");
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        QVERIFY(talix::writeIniValue(path(), u"Pendentes"_s, u"painel_estoque"_s, u"false"_s));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // No group or other bit may appear. A writer that replaces the file with a new one would
        // get default permissions unless it copied the old ones.
        QCOMPARE(QFile(path()).permissions() & others, QFile::Permissions());
        QVERIFY(QFile(path()).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    }
};

// Files and settings need no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
