#pragma once
// The condition the farm's scripts put on needs that hold only while the farm is set up for some
// missions: b.needs().when(kMission, {7}). The scene checker names the missions in its report.
namespace game {

inline constexpr const char* kMission = "mission";

}  // namespace game
