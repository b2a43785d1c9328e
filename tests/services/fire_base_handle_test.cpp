/*
 * Checks which analytics events FireBaseHandle sends for each of its operations, and how it starts
 * up, shares the scene with a second instance, reacts to the back key and keeps its own log text.
 * Most tests place a handle in a World, note the current sequence number, call an operation and
 * read only the events stored after that number. Console lines are checked beside the events,
 * because some operations print without sending and others send without printing.
 */
#include "game/services/analytics/fire_base_handle.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "engine/core/dispatch.h"
#include "game/services/analytics/firebase_event.h"
#include "sdk/analytics/names.h"
#include "tests/services/services_world.h"

using game::FireBaseHandle;
using sdk::analytics::DependencyStatus;
using sdk::analytics::Parameter;
using servicestest::World;

namespace {

// The value is the text "true", not a boolean, and the comparison of parameters depends on that
// type.
const std::vector<Parameter> kValueTrue = {{"value", std::string("true")}};

// The analytics service knows these names exactly, misspellings included.
constexpr std::array<std::array<const char*, 4>, 11> kNames = {{
    {"Level_1_Fence_Start", "Level_1_Fence_Fail", "Level_1_Fence_ReStart", "Level_1_Fence_End"},
    {"Level_2_DogKilling_Start", "Level_2_DogKilling_Fail", "Level_2_DogKilling_ReStart",
     "Level_2_DogKilling_End"},
    {"Level_3_HorseRun_Start", "Level_3_HorseRun_Fail", "Level_3_HorseRun_ReStart",
     "Level_3_HorseRun_End"},
    {"Level_4_Tent_Start", "Level_4_Tent_Fail", "Level_4_Tent_ReStart", "Level_4_Tent_End"},
    {"Level_5_DestroyTractor_Start", "Level_5_DestroyTractor_Fail",
     "Level_5_DestroyTractor_ReStart", "Level_5_DestroyTractor_End"},
    {"Level_6_Friend_Jail_Start", "Level_6_Friend_Jail_Fail", "Level_6_Friend_Jail_ReStart",
     "Level_6_Friend_Jail_End"},
    {"Level_7_WellDestory_Start", "Level_7_WellDestory_Fail", "Level_7_WellDestory_ReStart",
     "Level_7_WellDestory_End"},
    {"Level_8_BedDestory_Start", "Level_8_BedDestory_Fail", "Level_8_BedDestory_ReStart",
     "Level_8_BedDestory_End"},
    {"Level_9_CropBurnging_Start", "Level_9_CropBurnging_Fail", "Level_9_CropBurnging_ReStart",
     "Level_9_CropBurnging_End"},
    {"Level_10_FriendHang_Start", "Level_10_FriendHang_Fail", "Level_10_FriendHang_ReStart",
     "Level_10_FriendHang_End"},
    {"Level_11_StorageBurn_Start", "Level_11_StorageBurn_Fail", "Level_11_StorageBurn_ReStart",
     "Level_11_StorageBurn_End"},
}};

class FireBaseHandleTest : public ::testing::Test {
  protected:
    // The frame lets the handle start its dependency check, and the wait lets that check finish,
    // so collection and the start-up log lines are settled on return. If the handle destroys
    // itself in that frame, as a second one does, the returned reference must not be used.
    FireBaseHandle& place(World& w, const std::string& name = "Analytics") {
        auto& h = w.engine.scene().createObject(name).add<FireBaseHandle>();
        w.frames(1);
        w.analytics->waitForChecks();
        return h;
    }
    testsupport::TempDir dir{"bb-analytics"};
};

}  // namespace

TEST_F(FireBaseHandleTest, EveryMissionEventForEveryIdAndNothingOutside) {
    World w(dir.path());
    FireBaseHandle& h = place(w);
    struct Op {
        const char* name;
        const char* console;
        int column;
        // Turns an id into a row of kNames: EndLevelEvent counts from 1, so id 1 gives row 0 and
        // Level_1_Fence_End, while StartLevelEvent reaches row 0 with id 0.
        int firstId;  // the id of mission index 0
    };
    const Op ops[] = {{"StartLevelEvent", "start level event", 0, 0},
                      {"FailLevelEnvent", "fail level event", 1, 0},
                      {"RestartLevel", "restart level event", 2, 0},
                      {"EndLevelEvent", "end level event", 3, 1}};
    for (const Op& op : ops) {
        // Goes beyond both ends of either numbering: ids 0 to 10 are valid for the first three
        // operations and 1 to 11 for the last.
        for (int id = -1; id <= 12; ++id) {
            w.capture.clear();
            // Taken before the call, so eventsSince returns only what this call added.
            const std::int64_t mark = w.analytics->currentSequence();
            const engine::Value arg = id;
            // Called by name, so the operation names are pinned too, with FailLevelEnvent spelled
            // exactly so.
            ASSERT_TRUE(engine::callOperation(h, op.name, engine::OpArgs(&arg, 1)));
            // The console line appears for every id, even one that sends no event.
            EXPECT_EQ(w.capture.count(op.console + std::to_string(id)), 1) << op.name << id;
            const auto events = w.analytics->eventsSince(mark);
            const int index = id - op.firstId;
            if (index < 0 || index > 10) {
                EXPECT_TRUE(events.empty()) << op.name << "(" << id << ") must send nothing";
                continue;
            }
            ASSERT_EQ(events.size(), 1U) << op.name << id;
            EXPECT_EQ(events[0].name,
                      kNames[static_cast<size_t>(index)][static_cast<size_t>(op.column)]);
            EXPECT_EQ(events[0].parameters, kValueTrue);
        }
    }
}

TEST_F(FireBaseHandleTest, PickUpEventsAndNothingElse) {
    World w(dir.path());
    FireBaseHandle& h = place(w);
    // A null name means that the id sends nothing; 0 and 4 lie just outside the valid range.
    const std::pair<int, const char*> cases[] = {{0, nullptr},
                                                 {1, "Level_9_BurnCrops_PickedFireGun"},
                                                 {2, "Level_10_HangedFriend_PickedKnife"},
                                                 {3, "Level_11_StoreBurned_PickedFireGun"},
                                                 {4, nullptr}};
    for (const auto& [id, name] : cases) {
        w.capture.clear();
        const std::int64_t mark = w.analytics->currentSequence();
        h.PickUpEvent(id);
        EXPECT_TRUE(w.capture.lines().empty()) << "no console line for a pick-up";
        const auto events = w.analytics->eventsSince(mark);
        if (!name) {
            EXPECT_TRUE(events.empty()) << id;
            continue;
        }
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].name, name);
        EXPECT_EQ(events[0].parameters, kValueTrue);
    }
}

TEST_F(FireBaseHandleTest, OperationsNoScriptCallsSendTheirEvents) {
    World w(dir.path());
    // The level start and level end operations send this number as their level name, as an integer
    // and not as text.
    w.prefs->set("currentMission", 6);
    FireBaseHandle& h = place(w);
    namespace n = sdk::analytics::names;
    struct Case {
        void (FireBaseHandle::*op)();
        const char* line;
        const char* event;
        std::vector<Parameter> parameters;
    };
    // The long fractions are 0.4 and 3.14 held as float and widened to double. The comparison is
    // exact, so the plain double values would not match. Three of the operations print the same
    // post-score line, and only the event tells them apart.
    const Case cases[] = {
        {&FireBaseHandle::AnalyticsLogin, "Logging a login event.", n::kEventLogin, {}},
        {&FireBaseHandle::AnalyticsProgress,
         "Logging a progress event.",
         "progress",
         {{"percent", 0.4000000059604645}}},
        {&FireBaseHandle::AnalyticsScore,
         "Logging a post-score event.",
         n::kEventPostScore,
         {{n::kParameterScore, std::int64_t{42}}}},
        {&FireBaseHandle::LevelStartEvent,
         "Logging a post-score event.",
         n::kEventLevelStart,
         {{n::kParameterLevelName, std::int64_t{6}}}},
        {&FireBaseHandle::LevelCompEvent,
         "Logging a post-score event.",
         n::kEventLevelEnd,
         {{n::kParameterLevelName, std::int64_t{6}}}},
        {&FireBaseHandle::AdShowPoint,
         "Logging a group join event.",
         n::kEventJoinGroup,
         {{n::kParameterGroupId, std::string("ShowPoint")}}},
        {&FireBaseHandle::AnalyticsLevelUp,
         "Logging a level up event.",
         n::kEventLevelUp,
         {{n::kParameterLevel, std::int64_t{5}},
          {n::kParameterCharacter, std::string("mrspoon")},
          {"hit_accuracy", 3.140000104904175}}},
    };
    for (const Case& c : cases) {
        w.capture.clear();
        const std::int64_t mark = w.analytics->currentSequence();
        (h.*c.op)();
        EXPECT_EQ(w.capture.count(c.line), 1) << c.line;
        // The handle's own log text gets the same line as the console, ended by a newline.
        EXPECT_NE(h.logText().find(std::string(c.line) + "\n"), std::string::npos);
        const auto events = w.analytics->eventsSince(mark);
        ASSERT_EQ(events.size(), 1U) << c.event;
        EXPECT_EQ(events[0].name, c.event);
        EXPECT_EQ(events[0].parameters, c.parameters) << c.event;
    }
    // The value differs from the constant's name in its "Level1_1" part; it is the value that is
    // sent, so it is pinned here.
    EXPECT_EQ(game::FirebaseEvent::Level_1_Fence_Break, "Level1_1_Fence_Break");
}

TEST_F(FireBaseHandleTest, AvailableDependenciesEnableCollection) {
    sdk::analytics::AnalyticsSettings settings;
    // Off at the start, so collection can be on afterwards only if the handle switched it on.
    settings.collectionEnabledAtStart = false;
    World w(dir.path(), settings);
    FireBaseHandle& h = place(w);
    EXPECT_EQ(h.dependencyStatus(), DependencyStatus::Available);
    EXPECT_TRUE(w.analytics->collectionEnabled());
    EXPECT_EQ(h.logText(), "Enabling data collection.\nSet user properties.\n");
    EXPECT_LT(w.lineIndex("Enabling data collection."), w.lineIndex("Set user properties."));
}

TEST_F(FireBaseHandleTest, UnavailableDependenciesAreAnErrorAndLeaveCollectionAlone) {
    sdk::analytics::AnalyticsSettings settings;
    settings.collectionEnabledAtStart = false;
    settings.dependencyResult = DependencyStatus::UnavailableMissing;
    World w(dir.path(), settings);
    FireBaseHandle& h = place(w);
    EXPECT_EQ(h.dependencyStatus(), DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(w.hasError("Could not resolve all Analytics SDK dependencies: UnavailableMissing"));
    // Without the dependencies the handle does not touch the setting, which stays as it was at the
    // start.
    EXPECT_FALSE(w.analytics->collectionEnabled());
    EXPECT_EQ(h.logText(), "");
    // Events are still handed to the SDK, which drops them while collection is off.
    h.StartLevelEvent(0);
    // A dropped event uses up no sequence number, so the count is still 0.
    EXPECT_EQ(w.analytics->currentSequence(), 0);
}

TEST_F(FireBaseHandleTest, DependencyStatusStartsAsUnavailableOther) {
    World w(dir.path());
    // Added directly and not through place: with no frame run, the status is still the one the
    // handle begins with.
    auto& h = w.engine.scene().createObject("Analytics").add<FireBaseHandle>();
    EXPECT_EQ(h.dependencyStatus(), DependencyStatus::UnavailableOther);
}

TEST_F(FireBaseHandleTest, SecondReporterDestroysItselfButStillChecks) {
    World w(dir.path());
    FireBaseHandle& first = place(w, "First");
    w.engine.scene().clearForLoad();
    // The result is ignored on purpose, because this handle is destroyed during the frame that
    // place runs.
    place(w, "Second");
    EXPECT_EQ(w.engine.scene().findByName("Second"), nullptr);
    EXPECT_NE(w.engine.scene().findByName("First"), nullptr);
    EXPECT_EQ(FireBaseHandle::Instance(w.engine), &first);
    // The second handle's check still runs to its end and enables collection again, hence two
    // checks and two lines.
    EXPECT_EQ(w.analytics->dependencyChecks(), 2);
    EXPECT_EQ(w.capture.count("Enabling data collection."), 2);
}

TEST_F(FireBaseHandleTest, BackKeyQuitsInEveryLaterScene) {
    World w(dir.path());
    place(w);
    // A frame without the key, to show that the handle does not ask to quit by itself.
    w.frames(1);
    EXPECT_FALSE(w.engine.quitRequested());
    // The handle outlives the scene it was placed in, so it is still there to see the key pressed
    // below.
    w.engine.scene().clearForLoad();  // the next scene
    w.engine.scene().createObject("SomethingElse");
    w.frames(1);
    w.engine.service<engine::Input>().injectKey("Escape", true);
    w.frames(1);
    EXPECT_TRUE(w.engine.quitRequested());
}

TEST_F(FireBaseHandleTest, DebugLogTrimsWholeLines) {
    World w(dir.path());
    FireBaseHandle& h = place(w);
    const std::string a(8200, 'a');
    const std::string b(8200, 'b');
    h.DebugLog(a);
    EXPECT_EQ(h.logText(), "Enabling data collection.\nSet user properties.\n" + a + "\n");
    h.DebugLog(b);  // the two start-up lines and a's go, oldest first, whole
    EXPECT_EQ(h.logText(), b + "\n");
    h.DebugLog("c");
    EXPECT_EQ(h.logText(), b + "\nc\n");
    // With its newline this line is one character over the limit, so it is trimmed as well and the
    // text ends up empty. The console still gets it in full.
    h.DebugLog(std::string(FireBaseHandle::kMaxLogSize, 'x'));
    EXPECT_EQ(h.logText(), "");
    EXPECT_EQ(w.capture.count(std::string(FireBaseHandle::kMaxLogSize, 'x')), 1);
}
