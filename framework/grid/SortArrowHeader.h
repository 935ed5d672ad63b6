#pragma once

class QHeaderView;

namespace talix {

// Draws a header's sort arrow above the title, across its middle, instead of beside it: a
// narrow column keeps its whole title. The header grows by the arrow's height.
void showSortArrowAbove(QHeaderView *header);

} // namespace talix
