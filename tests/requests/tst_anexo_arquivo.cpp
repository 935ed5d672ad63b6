// Writing an attachment before it is opened: names typed on another workstation cannot make
// the approver's session write anywhere but its own private folder.
#include "data/ModuleError.h"
#include "requests/AttachmentFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace talix;

namespace {

// Permission bits of the path itself: lstat does not follow a link, so a link cannot pass for the
// file it points to. A path that cannot be read gives -1, which equals no mode a test expects.
int modeOf(const QString &path)
{
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
    // bits: 0100600 for a regular file becomes 0600.
    return int(st.st_mode & 07777);
}

// A file that cannot be opened reads as empty. The tests compare with text that is not empty, so a
// missing file still shows as a mismatch.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `root`, relative, links included.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    // Folders are listed as well as files. Hidden and System bring in dot files and broken links,
    // so a forgotten temporary file would be seen. Links to folders are listed but not entered,
    // and a root that does not exist gives an empty list.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes the list comparable.
    out.sort();
    return out;
}

} // namespace

// Each test writes through writeAttachmentFile into a throwaway home and then looks at the disk:
// the path returned, the content, the modes, and what else appeared under that home. The two XDG
// variables steer the writer there, so the real user folders stay out of play.
class TestAnexoArquivo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    QString runtime() const { return m_home->filePath(u"run"_s); }
    // Where the writer is expected to put its files. init does not create this folder, so a test
    // that needs it beforehand makes it itself.
    QString folder() const { return runtime() + u"/talix-anexos"_s; }

private slots:
    // Runs before each test and each data row. The new QTemporaryDir replaces the last one, whose
    // files are deleted with it, so nothing written by one row is seen by the next.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        QVERIFY(QDir().mkpath(runtime()));
        // A runtime folder belongs to its owner alone (0700); mkpath by itself would leave the
        // mode to the umask.
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set anew each time, which also restores the variable after the test that removes it.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home->filePath(u"cache"_s)));
    }

    void hostileNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written"); // empty: refused
        // Longer than the 255 bytes a file name may have on the usual Linux file systems.
        const QString longStem = QString(300, u'a');
        QTest::newRow("plain") << u"orcamento.pdf"_s << u"orcamento.pdf"_s;
        QTest::newRow("parent folders") << u"../../x"_s << u"x"_s;
        // A backslash is an ordinary character in a Unix file name, so the writer has to treat it
        // as a separator itself.
        QTest::newRow("workstation path") << u"C:\\dir\\x.pdf"_s << u"x.pdf"_s;
        QTest::newRow("absolute path") << u"/etc/x"_s << u"x"_s;
        QTest::newRow("mixed separators") << u"a/b\\..\\c.txt"_s << u"c.txt"_s;
        QTest::newRow("newline") << u"rel\natorio.txt"_s << u"relatorio.txt"_s;
        QTest::newRow("control characters") << u"a\tb\u0007c\u007f.png"_s << u"abc.png"_s;
        // a right-to-left override shows "\u202Egnp.exe" as "exe.png"
        QTest::newRow("right-to-left override") << u"\u202Egnp.exe"_s << u"gnp.exe"_s;
        QTest::newRow("format characters") << u"a\u200Bb\u2066c\u2069\uFEFF.pdf"_s << u"abc.pdf"_s;
        QTest::newRow("only format characters") << u"\u202E\u202D"_s << QString();
        // The stem is cut and the extension kept: 251 + 4 = 255 bytes.
        QTest::newRow("300 characters") << longStem + u".pdf"_s << QString(251, u'a') + u".pdf"_s;
        // The limit counts bytes, not characters: ç takes two in UTF-8, so 125 of them and ".pdf"
        // make 254, and one more would make 256.
        QTest::newRow("300 accented")
            << QString(300, u'ç') + u".pdf"_s << QString(125, u'ç') + u".pdf"_s;
        QTest::newRow("dot dot") << u".."_s << QString();
        QTest::newRow("dot") << u"."_s << QString();
        QTest::newRow("folder only") << u"C:\\dir\\"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only control characters") << u"\n\r"_s << QString();
        // The name is judged after the folders are cut off: what remains here is "..", refused
        // like the bare one.
        QTest::newRow("dot dot behind a folder") << u"a/.."_s << QString();
    }

    void hostileNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        const QByteArray content = "conteúdo";
        // A refusal must be a FileError and must leave no file. The list is also empty if the
        // folder was never made, so either order of checking and creating passes.
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FileError, writeAttachmentFile(stored, content));
            QVERIFY(filesUnder(folder()).isEmpty());
        } else {
            const QString path = writeAttachmentFile(stored, content);
            QCOMPARE(path, folder() + u'/' + written);
            QVERIFY(QFileInfo(path).fileName().toUtf8().size() <= 255);
            QCOMPARE(contentOf(path), content);
            // The exact list, so a temporary file left beside the attachment fails the test.
            QCOMPARE(filesUnder(folder()), QStringList{written});
        }
        // nothing anywhere else
        for (const QString &entry : filesUnder(m_home->path()))
            QVERIFY2(entry == u"run"_s || entry == u"run/talix-anexos"_s ||
                         entry.startsWith(u"run/talix-anexos/"_s),
                     qPrintable(entry));
    }

    void refusalSaysWhich()
    {
        try {
            writeAttachmentFile(u".."_s, "x");
            QFAIL("no refusal");
        } catch (const FileError &e) {
            QVERIFY2(e.message().contains(u"\"..\""_s), qPrintable(e.message()));
        }
    }

    void privateFolderAndFiles()
    {
        const QString path = writeAttachmentFile(u"foto.png"_s, "png");
        QCOMPARE(modeOf(folder()), 0700);
        QCOMPARE(modeOf(path), 0600);
        // a folder left open to others is closed again
        QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
        // The file is there already, so this also writes over an existing attachment while the
        // folder is being put right.
        writeAttachmentFile(u"foto.png"_s, "png");
        QCOMPARE(modeOf(folder()), 0700);
    }

    // Both stored names come down to orcamento.pdf, so the second write lands on the first path;
    // the later content wins and the mode is still 0600.
    void sameNameReplaces()
    {
        const QString first = writeAttachmentFile(u"orcamento.pdf"_s, "fornecedor A");
        const QString second =
            writeAttachmentFile(u"C:\\Compras\\Propostas\\orcamento.pdf"_s, "fornecedor B");
        QCOMPARE(second, first);
        QCOMPARE(contentOf(first), QByteArray("fornecedor B"));
        QCOMPARE(modeOf(first), 0600);
    }

    void plantedLinkIsReplacedNotFollowed()
    {
        const QString victim = m_home->filePath(u"importante.txt"_s);
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("do usuário");
        v.close();
        // The folder has to exist before a link can be put in it, ahead of the writer's first
        // call.
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QFile::link(victim, folder() + u"/anexo.txt"_s));

        const QString path = writeAttachmentFile(u"anexo.txt"_s, "anexo");
        // Writing through the link would have changed this file; the link itself must give way to
        // a regular file.
        QCOMPARE(contentOf(victim), QByteArray("do usuário"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(contentOf(path), QByteArray("anexo"));
    }

    // Here the folder is the link, not the file in it. Its target exists and could be written to,
    // so only a check of the folder itself can lead to the refusal.
    void folderThatIsALinkIsRefused()
    {
        const QString elsewhere = m_home->filePath(u"outra"_s);
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, folder()));
        QVERIFY_THROWS_EXCEPTION(FileError, writeAttachmentFile(u"x.pdf"_s, "x"));
        QVERIFY(filesUnder(elsewhere).isEmpty());
    }

    void cacheFolderWithoutRuntimeFolder()
    {
        // With no runtime folder the writer falls back to the cache folder. Nothing has created
        // that one, so its missing parents have to be made as well, and the last folder is still
        // 0700.
        qunsetenv("XDG_RUNTIME_DIR");
        const QString path = writeAttachmentFile(u"x.txt"_s, "x");
        QCOMPARE(path, m_home->filePath(u"cache/talix-anexos/x.txt"_s));
        QCOMPARE(modeOf(QFileInfo(path).path()), 0700);
    }
};

// A QCoreApplication is enough for file work, so this test needs no display.
QTEST_GUILESS_MAIN(TestAnexoArquivo)
#include "tst_anexo_arquivo.moc"
