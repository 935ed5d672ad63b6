#pragma once

#include <optional>

class QWidget;

namespace talix::db {
class Query;
}

namespace talix {

// What names one purchase request.
struct RequestKey
{
    double empresa = 0; // 0: any company
    double ano = 0;
    double numero = 0;

    // The request of the current row of a list over requests; none without one.
    static std::optional<RequestKey> of(const db::Query &list);
};

// Shows one purchase request read-only, with its figures and attachments, over an approval
// window (`owner`): a hidden request list restricted to that request hands its row to the
// request detail window, shown modally. Everything made for it is released when it closes,
// also when a step fails; a failure goes on to the caller.
void showRequestReadOnly(QWidget *owner, const RequestKey &key);

// Every field that cannot be typed in, disabled or read-only, drawn alike: the window's grey
// ground and its ordinary text colour.
void giveFieldsOneReadOnlyLook(QWidget *window);

} // namespace talix
