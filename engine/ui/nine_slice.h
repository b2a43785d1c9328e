#pragma once
// Cuts a sprite quad into nine: the corners keep `border` screen pixels (and `uvBorder` of the
// sprite each), the edges stretch one way and the middle both. A quad too small for two
// borders gets thinner ones, so the corners never overlap.
#include <vector>

#include "engine/ui/draw_list.h"

namespace engine {

void appendNineSlice(const UiQuad& whole, float uvBorder, float border, std::vector<UiQuad>& out);

}  // namespace engine
