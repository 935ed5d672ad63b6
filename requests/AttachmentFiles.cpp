/*
 * Writes an attachment to a private folder of the user and opens it from there.
 * writeAttachmentFile() gets the folder from attachmentFolder(), turns the stored name into a
 * plain file name with attachmentFileName(), writes a temporary file and renames it into place;
 * openAttachmentFile() then takes the returned path. Failures on the writing side are thrown as
 * FileError with translated text. The opener can be replaced for the whole process, and the
 * desktop's own is used while none is set.
 */
#include "requests/AttachmentFiles.h"

#include "data/ModuleError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Gives the free functions below a tr() with a translation context of its own.
class AttachmentTexts
{
    Q_DECLARE_TR_FUNCTIONS(talix::AttachmentFiles)
};

// Call it right after the failing system call, before another one overwrites errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// lstat() does not follow links, so a symbolic link to a folder is refused even when the user owns
// both.
bool ownFolder(const QByteArray &path)
{
    struct stat st
    {
    };
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

AttachmentOpener &opener()
{
    static AttachmentOpener current;
    return current;
}

} // namespace

QString attachmentFolder()
{
    // the runtime folder is the user's own by definition; still, take it only when it is
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Unset, relative or owned by someone else: each of these falls back to the user's cache
    // folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base) || !ownFolder(QFile::encodeName(base))) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty() || !QDir().mkpath(base))
            throw FileError(
                AttachmentTexts::tr("Não há uma pasta do usuário onde gravar o anexo."));
    }
    QString folder = QDir(base).filePath(u"talix-anexos"_s);
    const QByteArray native = QFile::encodeName(folder);
    // An existing folder is accepted here and examined below, since it may be a link or belong to
    // another user.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw FileError(AttachmentTexts::tr("Não foi possível criar a pasta dos anexos %1: %2")
                            .arg(folder, systemError()));
    struct stat st
    {
    };
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw FileError(
            AttachmentTexts::tr(
                "A pasta dos anexos %1 não é uma pasta do usuário: o anexo não foi gravado.")
                .arg(folder));
    // A folder left with wider rights, such as 0755, is narrowed to 0700 before anything is
    // written in it.
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw FileError(AttachmentTexts::tr("Não foi possível proteger a pasta dos anexos %1: %2")
                            .arg(folder, systemError()));
    return folder;
}

// Removes control and format characters, such as the right-to-left override U+202E, which can make
// a name display with a different ending from its real one.
QString visibleFileName(const QString &name)
{
    QString shown = name;
    shown.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    return shown;
}

QString attachmentFileName(const QString &storedName, int maxBytes)
{
    QString name = storedName;
    // Both separators count, whatever system stored the name: "C:\docs\nota.pdf" gives "nota.pdf".
    // A name ending in a separator leaves nothing and is refused.
    name.replace(u'\\', u'/');
    name = visibleFileName(name.mid(name.lastIndexOf(u'/') + 1));
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        throw FileError(
            AttachmentTexts::tr("O anexo tem um nome de arquivo que não pode ser usado: \"%1\".")
                .arg(storedName));

    // The limit is in bytes, not characters: "ã" takes two in UTF-8.
    if (name.toUtf8().size() <= maxBytes)
        return name;
    // cut the name, not the extension, and never inside a character
    QString extension;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot does not start an extension, and one longer than 16 characters, dot included,
    // is cut like the rest of the name.
    if (dot > 0 && name.size() - dot <= 16)
        extension = name.mid(dot);
    const QString stem = name.left(name.size() - extension.size());
    // With maxBytes 10, "relatorio.pdf" keeps ".pdf", leaving 6 bytes for the stem: "relato.pdf".
    const qsizetype room = maxBytes - extension.toUtf8().size();
    QString cut;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < stem.size();) {
        // A character outside the basic plane is two QChars and is taken whole or not at all.
        const qsizetype width = stem.at(i).isHighSurrogate() && i + 1 < stem.size() ? 2 : 1;
        const QString character = stem.mid(i, width);
        const qsizetype size = character.toUtf8().size();
        if (bytes + size > room)
            break;
        cut += character;
        bytes += size;
        i += width;
    }
    return cut + extension;
}

QString writeAttachmentFile(const QString &storedName, const QByteArray &content)
{
    const QString folder = attachmentFolder();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    long limit = ::pathconf(nativeFolder.constData(), _PC_NAME_MAX);
    // pathconf() gives -1 when it fails or knows no limit; 255 is used then.
    if (limit <= 0 || limit > 255)
        limit = 255;
    QString target = QDir(folder).filePath(attachmentFileName(storedName, int(limit)));

    // written under a name of our own, then put in place: a link or file planted at the
    // target is replaced, never followed
    QByteArray temporary = nativeFolder + "/.talix-anexo-XXXXXX";
    // Created in the target's own folder so that the rename stays within one file system. The call
    // fills in the X's of the name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw FileError(AttachmentTexts::tr("Não foi possível gravar o anexo em %1: %2")
                            .arg(folder, systemError()));
    bool written = ::fchmod(fd, 0600) == 0;
    // write() may take only part of the data, so the loop goes on from where it stopped; a result
    // of 0 counts as failure.
    for (qsizetype done = 0; written && done < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? n : 0;
    }
    // Kept now because close() may overwrite errno.
    const QString why = written ? QString() : systemError();
    if (::close(fd) != 0 && written)
        written = false;
    // An earlier attachment with the same name is replaced.
    if (!written || ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        // An empty text means that the writing went well and close() or rename() failed, so errno
        // is read here, before unlink() can change it.
        const QString reason = why.isEmpty() ? systemError() : why;
        ::unlink(temporary.constData());
        throw FileError(
            AttachmentTexts::tr("Não foi possível gravar o anexo %1: %2").arg(target, reason));
    }
    return target;
}

void setAttachmentOpener(AttachmentOpener replacement)
{
    opener() = std::move(replacement);
}

// A replacement opener decides the result alone; the desktop is not tried after it returns false.
bool openAttachmentFile(const QString &path, QWidget *parent)
{
    if (opener())
        return opener()(path, parent);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace talix
