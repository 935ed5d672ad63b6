#pragma once

class QWidget;

namespace talix {

// Shows one purchase request read-only, with its figures and attachments, over an approval
// window (`owner`): a hidden request list restricted to that request (`empresa` 0: any
// company) hands its row to the request detail window, shown modally. Everything made for it
// is released when it closes, also when a step fails; a failure goes on to the caller.
void showRequestReadOnly(QWidget *owner, double empresa, double ano, double numero);

// Every field that cannot be typed in, disabled or read-only, drawn alike: the window's grey
// ground and its ordinary text colour.
void giveFieldsOneReadOnlyLook(QWidget *window);

} // namespace talix
