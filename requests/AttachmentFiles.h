#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace talix {

// The folder attachments are written to before they are opened: private to the user (mode
// 0700) under the user's runtime folder, or the cache folder when there is none. Created when
// missing; refused when it is not a folder of the user's own. Throws db::DbError.
QString attachmentFolder();

// A file name as it should show: without control characters and Unicode format characters
// (a right-to-left override would make "\u202Egnp.exe" show as "exe.png").
QString visibleFileName(const QString &name);

// The file name to write a stored attachment name under: its last path component ('/' and '\'
// both separate), without control and format characters, cut to the file system's limit keeping the
// extension. An empty name, "." and ".." are refused with a message (db::DbError).
QString attachmentFileName(const QString &storedName, int maxBytes = 255);

// Writes the content into the attachment folder under attachmentFileName(storedName), mode
// 0600, replacing a file of that name without following a link planted there. Returns the
// path written. Throws db::DbError.
QString writeAttachmentFile(const QString &storedName, const QByteArray &content);

// Opens a file with the desktop's associated application; replaceable so that tests record
// the call instead of launching anything. Returns whether the desktop accepted it.
using AttachmentOpener = std::function<bool(const QString &path, QWidget *parent)>;
void setAttachmentOpener(AttachmentOpener opener); // an empty one restores the desktop's
bool openAttachmentFile(const QString &path, QWidget *parent);

} // namespace talix
