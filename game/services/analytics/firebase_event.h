#pragma once
// A data-asset type with no fields of its own; it only names one event that nothing sends.
#include <string_view>

namespace game {

struct FirebaseEvent {
    static constexpr std::string_view Level_1_Fence_Break = "Level1_1_Fence_Break";
};

}  // namespace game
