#pragma once

#include <QString>

namespace talix {

// Writes one "key=value" line of an INI settings file and leaves every other line as it was:
// QSettings would write the whole file anew, without the comments a deployer put in it. The
// key is replaced where it stands in its section, or added at the section's end; a missing
// section is added at the end of the file. False when the file cannot be written.
bool writeIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value);

} // namespace talix
