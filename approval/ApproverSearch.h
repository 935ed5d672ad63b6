#pragma once

#include <QVariant>

namespace talix {

// The search window over the users who confirm purchases, the current user left out: whom a
// request is redirected to, or who stands in during an absence. The chosen user name, or a null
// value when nobody was chosen.
QVariant chooseApprover();

} // namespace talix
