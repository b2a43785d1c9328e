/*
 * Builds event names from fixed tables, giving no name for an id outside the table so that the
 * caller can skip sending.
 */
#include "game/services/analytics/mission_events.h"

#include <array>

namespace game {

namespace {

// Event-name stems by mission index; the analytics service knows them exactly so, spelling
// included.
constexpr std::array<const char*, 11> kStems = {
    "Level_1_Fence",          "Level_2_DogKilling",  "Level_3_HorseRun",     "Level_4_Tent",
    "Level_5_DestroyTractor", "Level_6_Friend_Jail", "Level_7_WellDestory",  "Level_8_BedDestory",
    "Level_9_CropBurnging",   "Level_10_FriendHang", "Level_11_StorageBurn",
};

// Indexed by pick-up id minus one, so the order of the entries matters.
constexpr std::array<const char*, 3> kPickUps = {
    "Level_9_BurnCrops_PickedFireGun",
    "Level_10_HangedFriend_PickedKnife",
    "Level_11_StoreBurned_PickedFireGun",
};

}  // namespace

std::optional<std::string> missionEventName(MissionEvent kind, int id) {
    // End ids are one higher than the others: Start with 0 and End with 1 both use the first stem,
    // giving "Level_1_Fence_Start" and "Level_1_Fence_End". End with 0 becomes -1 and is rejected
    // below.
    const int index = kind == MissionEvent::End ? id - 1 : id;
    if (index < 0 || index >= static_cast<int>(kStems.size())) return std::nullopt;
    const char* suffix = "_Start";
    if (kind == MissionEvent::Fail) suffix = "_Fail";
    if (kind == MissionEvent::Restart) suffix = "_ReStart";
    if (kind == MissionEvent::End) suffix = "_End";
    return std::string(kStems[static_cast<size_t>(index)]) + suffix;
}

std::optional<std::string> pickUpEventName(int id) {
    if (id < 1 || id > static_cast<int>(kPickUps.size())) return std::nullopt;
    return std::string(kPickUps[static_cast<size_t>(id - 1)]);
}

}  // namespace game
