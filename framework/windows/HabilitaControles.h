#pragma once

class QWidget;

namespace talix {

// Switches a window's input controls on or off, depth first: plain and data-aware edits only
// become read-only (their text can still be selected and copied), other input controls are
// disabled, containers are only walked through.
void HabilitaControles(QWidget *container, bool enable);

} // namespace talix
