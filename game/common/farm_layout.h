#pragma once
// Written by tools/make_farm_scene.py from the tables it builds the farm with; edit
// the tables there and run it again rather than this file, so that the code's names
// for the farm's slots and indices always match the scene.
#include <cstddef>

namespace game::farm {

// Scenes by build index (assets/scenes/build.json).
inline constexpr int kMenuScene = 0;
inline constexpr int kFarmScene = 1;
inline constexpr int kSceneCount = 2;

// Map markers: slots of GameManager.MapPointers.
inline constexpr std::size_t kFirstFenceMarker = 0;
inline constexpr std::size_t kDogAreaMarker = 1;
inline constexpr std::size_t kDogArea2Marker = 2;
inline constexpr std::size_t kWellPlaceMarker = 3;
inline constexpr std::size_t kJailPlaceMarker = 4;
inline constexpr std::size_t kTractorPlaceMarker = 5;
inline constexpr std::size_t kToolPlaceMarker = 6;
inline constexpr std::size_t kHangedFriendMarker = 7;
inline constexpr std::size_t kCropPlaceMarker = 8;
inline constexpr std::size_t kUnusedMarker = 9;
inline constexpr std::size_t kHorsePlaceMarker = 10;
inline constexpr std::size_t kStoreRoomPlaceMarker = 11;
inline constexpr std::size_t kTentPlaceMarker = 12;
inline constexpr std::size_t kHousePlaceMarker = 13;
inline constexpr std::size_t kMarkerCount = 14;

// Guide texts: indices into GameManager.text.
inline constexpr int kBreakOutGuide = 0;
inline constexpr int kRunFromFarmerGuide = 1;
inline constexpr int kFindDogsGuide = 2;
inline constexpr int kDogsDownGuide = 3;
inline constexpr int kFindWellGuide = 4;
inline constexpr int kWellBrokenGuide = 5;
inline constexpr int kFindJailGuide = 6;
inline constexpr int kGateOpenGuide = 7;
inline constexpr int kFindTractorGuide = 8;
inline constexpr int kTractorWreckedGuide = 9;
inline constexpr int kFindSwordGuide = 10;
inline constexpr int kRopeCutGuide = 11;
inline constexpr int kPickUpFireGunGuide = 12;
inline constexpr int kCropsBurningGuide = 13;
inline constexpr int kFindHorseGuide = 14;
inline constexpr int kHorseMadGuide = 15;
inline constexpr int kFireGunForStoreRoomGuide = 16;
inline constexpr int kBlankGuide = 17;
inline constexpr int kStoreRoomGuide = 18;
inline constexpr int kCropsGuide = 19;
inline constexpr int kGuideCount = 20;

}  // namespace game::farm
