// The shipped farm scene (build index 1) loaded through the engine for every mission: each
// start-up finds every object it needs, writes no error beyond the listed ones, and leaves the
// farm in the mission's opening state; the player stands on the ground and the walkers are on
// the baked nav mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/modules.h"
#include "engine/nav/nav_agent.h"
#include "engine/persist/int_store.h"
#include "engine/physics/colliders.h"
#include "engine/ui/label.h"
#include "game/director/game_manager.h"
#include "game/director/path_finder.h"
#include "game/register_game.h"
#include "kits/minimap/map_marker.h"
#include "tests/temp_dir.h"

namespace {

struct MissionCase {
    int mission;
    int guideText;                     // index into the director's texts shown at start-up
    std::string instruction;           // or, for missions without one, the fixed instruction
    std::vector<int> markers;          // map markers shown at start-up
    int routeTarget;                   // marker the route line leads to
    std::vector<std::string> shown;    // objects active after start-up
    std::vector<std::string> hidden;   // objects inactive after start-up
    std::vector<std::string> allowed;  // error lines this start-up may write (see below)
};

// Readable failures instead of the parameter's bytes.
void PrintTo(const MissionCase& c, std::ostream* os) {
    *os << "mission " << c.mission;
}

std::string caseName(const ::testing::TestParamInfo<MissionCase>& info) {
    return "Mission" + std::to_string(info.param.mission);
}

// Missions 0 and 5 to 10 ask for an interstitial at start-up, before the ad manager has one
// loaded, and mission 2 asks for one as soon as its opening flight is over; the ad manager says
// so as an error and the game goes on. Nothing else may write an error.
const std::string kNoAd = "Interstitial ad is not ready yet.";
const std::vector<MissionCase> kCases = {
    {0,
     0,
     "",
     {0},
     0,
     {"Fences/Fence0/Highlight", "Fences/Fence1", "UiCanvas/InstructionBox"},
     // The tutorial's swipe step puts the stick away.
     {"Famer", "Fences/Fence1/Highlight", "DogZones/DogZone0", "Crops", "UiCanvas/Joystick"},
     {kNoAd}},
    // The dog flight lasts 4 s: still on, the stick still away.
    {1,
     2,
     "",
     {1, 2},
     1,
     {"Dog0", "Dog1", "DogZones/DogZone0", "DogZones/DogZone1", "DogCutCamera"},
     {"Famer", "Fences/Fence0", "Fences/Fence1", "UiCanvas/Joystick"},
     {}},
    // The horse's opening flight is short: over by now, the stick is back.
    {2,
     14,
     "",
     {10},
     10,
     {"Horse", "Fences/Fence2", "UiCanvas/Joystick"},
     {"Famer", "Fences/Fence0", "Fences/Fence1", "Dog0", "Dog1", "DogZones/DogZone0",
      "HorseStartCut"},
     {kNoAd}},
    // The tent and tractor flights start after 1 s and last 3 s.
    {3,
     -1,
     "Go to the tent (marked on map).",
     {12},
     12,
     {"TentProps/Eggs", "TentProps/MilkCans", "TentProps/Hay", "TentProps/TentNear", "TentCut"},
     {"Horse", "Famer", "Dog0", "Fences/Fence0", "UiCanvas/Joystick"},
     {}},
    {4,
     8,
     "",
     {5},
     5,
     {"Tackor", "TractorCut", "Famer"},
     {"Horse", "Dog0", "Fences/Fence1", "UiCanvas/Joystick", "TentProps/Eggs"},
     {}},
    {5,
     6,
     "",
     {4},
     4,
     {"Prison", "Prison/Friend0", "Prison/Friend1", "LevelBtn", "CellGate", "UiCanvas/Joystick"},
     {"Horse", "Tackor", "Dog1", "UiCanvas/OpenGate"},
     {kNoAd}},
    {6, 4, "", {3}, 3, {"Well", "Famer"}, {"Horse", "Tackor", "WellParts", "Prison"}, {kNoAd}},
    {7,
     -1,
     "Now go to famer's house and destroy his bed.",
     {13},
     13,
     {"WellParts", "Famer"},
     {"Horse", "Tackor", "Well", "FarmerHouse"},
     {kNoAd}},
    {8,
     12,
     "",
     {6},
     6,
     {"handGun", "Crops", "WellParts"},
     {"Horse", "Tackor", "Well", "CropFire", "PickAbleSword", "Player/Hand/FireGun"},
     {kNoAd}},
    {9,
     10,
     "",
     {6},
     6,
     {"PickAbleSword", "Rope/Lrope", "Rope/Rrope", "TiedPudgel", "WellParts"},
     {"Horse", "Tackor", "Well", "Crops", "handGun", "Player/Hand/Sword"},
     {kNoAd}},
    {10,
     16,
     "",
     {6},
     6,
     {"handGun", "StoreRoom", "WellParts"},
     {"Horse", "Tackor", "Well", "Crops", "Fire", "StorageEnter", "UiCanvas/Throw"},
     {kNoAd}},
};

class FarmSceneTest : public ::testing::TestWithParam<MissionCase> {
  protected:
    FarmSceneTest() : engine(options()), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
    }
    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        o.seed = 3;
        return o;
    }

    // The farm as the menu opens it: the stored mission, then build index 1.
    void open(int mission) {
        engine.service<engine::IntStore>().set("currentMission", mission);
        ASSERT_TRUE(engine.loadNow(1));
        for (int i = 0; i < 120; ++i) engine.runFrame(1.0F / 60.0F);
    }

    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine.scene().findByPath(path);
        if (!o) throw std::runtime_error("no " + path + " in the farm");
        return *o;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : capture.lines())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
};

TEST(FarmBuildList, FarmHoldsBuildIndexOne) {
    testsupport::TempDir dir;
    engine::EngineOptions o;
    o.dataDir = dir.path();
    engine::Engine engine(o);
    engine::registerAllModules(engine);
    ASSERT_GE(engine.buildList().size(), 2U);
    EXPECT_EQ(engine.buildList()[0].filename(), "menu.json");
    EXPECT_EQ(engine.buildList()[1].filename(), "farm.json");
}

TEST_P(FarmSceneTest, StartsTheStoredMission) {
    const MissionCase& c = GetParam();
    open(c.mission);

    for (const std::string& line : errors()) {
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), line), c.allowed.end())
            << "unexpected error: " << line;
    }
    auto& gm = *obj("GameManager").find<game::GameManager>();
    EXPECT_EQ(obj("GameManager").tag(), "GameManager");
    EXPECT_EQ(gm.currentMission, c.mission);
    const std::string shownText =
        c.guideText >= 0 ? gm.text.at(static_cast<std::size_t>(c.guideText)) : c.instruction;
    EXPECT_EQ(obj("UiCanvas/HelpText/Text").get<engine::Label>().text(), shownText);
    EXPECT_EQ(obj("Player").get<game::PathFinder>().target.get(),
              &obj("Markers/Marker" + std::to_string(c.routeTarget)));

    for (const auto& path : c.shown) EXPECT_TRUE(obj(path).activeInHierarchy()) << path;
    for (const auto& path : c.hidden) EXPECT_FALSE(obj(path).activeInHierarchy()) << path;

    std::vector<int> shownMarkers;
    for (std::size_t i = 0; i < gm.MapPointers.size(); ++i) {
        const auto& m = obj("Markers/Marker" + std::to_string(i)).get<kits::MapMarker>();
        if (m.enabled() && !m.removedFromMap()) shownMarkers.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(shownMarkers, c.markers);

    // The player landed on the ground in its pen rather than falling through the farm.
    const engine::Vec3 p = obj("Player").transform().position();
    EXPECT_GT(p.y, -0.2F);
    EXPECT_LT(p.y, 0.5F);
}

// The props the director tags at start-up are the ones the hand knows by that tag.
TEST_F(FarmSceneTest, TargetsCarryTheTagsTheHandLooksFor) {
    open(4);
    EXPECT_EQ(obj("Tackor").tag(), "tactor");
    open(6);
    EXPECT_EQ(obj("Well").tag(), "well");
}

INSTANTIATE_TEST_SUITE_P(Farm, FarmSceneTest, ::testing::ValuesIn(kCases), caseName);

// Mission 0: the first fence section is the target (its highlight and mesh collider on) and
// the others wait; the walkers of the farm stand on the baked nav mesh.
TEST_F(FarmSceneTest, MissionZeroTargetsTheFirstFenceOnABakedFarm) {
    open(0);
    EXPECT_TRUE(obj("Fences/Fence0").get<engine::MeshCollider>().enabled());
    EXPECT_FALSE(obj("Fences/Fence1").get<engine::MeshCollider>().enabled());
    EXPECT_EQ(obj("Fences/Fence0").tag(), "fence");
    for (const char* walker :
         {"Animals/Cows/cow", "Animals/Goats/goat", "Animals/Chickens/chicken"}) {
        EXPECT_TRUE(obj(walker).get<engine::NavAgent>().onMesh()) << walker;
    }
}

}  // namespace
