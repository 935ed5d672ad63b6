#pragma once

#include <QString>

namespace talix::bench {

// From "&Detalhes" to the request view shown with its figures, through the real module.
int details(int argc, char **argv);
// The statements the view sends for one request, with their values written in, for psql.
int detailsSql(const QString &ano, const QString &numero, const QString &empresa);

} // namespace talix::bench
