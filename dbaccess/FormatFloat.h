#pragma once

#include "dbaccess/Export.h"

#include <QLocale>
#include <QString>

namespace talix::db {

// Formats a number with a display pattern of the ERP's kind: '0' a digit always shown, '#'
// a digit shown when significant, ',' anywhere in the integer part turns on thousands
// grouping, '.' the decimal point; other characters (or text in quotes) are copied; up to
// three sections separated by ';' give the positive, negative and zero forms. Separators are
// the locale's: "##,###,##0.00" gives 1,234.50 in English and 1.234,50 in Portuguese.
TALIX_DBACCESS_EXPORT QString formatFloat(const QString &pattern, double value,
                                          const QLocale &locale = QLocale());

} // namespace talix::db
