// The trigger zones on real trigger entries and leaves: only the player counts, and what each
// zone tells the director or shows.
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/zones/cam_collision_event.h"
#include "game/zones/crop_triger_points.h"
#include "game/zones/dog_trigger_point.h"
#include "game/zones/farm_exit_point.h"
#include "game/zones/safe_zone.h"
#include "game/zones/store_room_enter.h"
#include "game/zones/tent_near_point.h"
#include "tests/player/player_world.h"

using namespace playertest;

namespace {
// The two spots lie six units apart and a zone is a box two units wide around kInside, so moving
// between them is a complete entry or leave.
constexpr Vec3 kOutside{-6, 1, 0};
constexpr Vec3 kInside{0, 1, 0};

// Two bodies share the fixture: the player, and a crate that stands for everything else. Both are
// kinematic, so they stay exactly where a test puts them. Sending the crate in first shows that a
// zone reacts to the player and not to just any body.
class Zones : public PlayerWorld {
  protected:
    Zones() {
        auto& p = player(kOutside);
        p.add<engine::CapsuleCollider>();
        body(p, true);
        crate = &object("Crate", {6, 1, 0});
        box(*crate, {0.5F, 0.5F, 0.5F});
        body(*crate, true);
    }
    // The zone's director and buttons are left unset; each test wires the ones it needs through
    // the returned component.
    template <class T>
    T& zone(const std::string& name) {
        auto& z = object(name, kInside);
        box(z, {2, 2, 2}, true);
        return z.add<T>();
    }
    // The body jumps to its new place, and the frame afterwards lets physics notice the change.
    // Two moves without a frame between them would hide the first one from the zone.
    void move(engine::SceneObject& o, const Vec3& to) {
        o.transform().setPosition(to);
        frames(1);
    }
    void enter() { move(*playerObject, kInside); }
    void leave() { move(*playerObject, kOutside); }
    void crateIn() { move(*crate, kInside); }
    void crateOut() { move(*crate, {6, 1, 0}); }
    engine::SceneObject* crate = nullptr;
};
}  // namespace

// The crate stays inside while the player enters, so its later exit clears the checker even though
// the player has not moved.
TEST_F(Zones, SafeZoneCompletesOnceForThePlayerAndOthersOnlyClearItsChecker) {
    prefs().set("currentMission", 3);
    // With the objective already done, the player's entry counts as a win and not just as an
    // escape.
    director->missionCompleteCheck = true;
    auto& safe = zone<game::SafeZone>("Safe");
    safe.GM = &director->object();
    crateIn();
    EXPECT_EQ(director->calls, "");
    enter();
    EXPECT_TRUE(safe.checker);
    EXPECT_EQ(capture.count("levelClear"), 1);
    frames(30);
    EXPECT_EQ(director->calls, "LevelComplete") << "staying inside completes it once";
    crateOut();
    EXPECT_FALSE(safe.checker) << "anything leaving clears it";
    EXPECT_EQ(errors(), 0) << errorText();
}

// The mended fault: after something has left the zone, the player coming back must not win
// the level a second time (the stored mission would move on twice).
TEST_F(Zones, SafeZoneMovesTheStoredMissionByExactlyOne) {
    prefs().set("currentMission", 3);
    director->missionCompleteCheck = true;
    auto& safe = zone<game::SafeZone>("Safe");
    safe.GM = &director->object();
    enter();
    leave();
    crateIn();
    crateOut();
    // This entry and the last one both find the checker already cleared by an earlier leave, so
    // the checker alone cannot keep the win single. Three wins would take the stored mission from
    // 3 to 6; it has to stop at 4.
    enter();
    leave();
    enter();
    EXPECT_EQ(prefs().get("currentMission"), 4);
    EXPECT_EQ(director->calls, "LevelComplete");
}

// Before the objective is done the zone only lets the player escape a chase; the same zone
// still wins the level once the objective is done.
TEST_F(Zones, SafeZoneBeforeTheObjectiveStillWinsLater) {
    prefs().set("currentMission", 5);
    auto& safe = zone<game::SafeZone>("Safe");
    safe.GM = &director->object();
    // With the objective still open, this entry reports to the director but leaves the stored
    // mission at 5.
    enter();
    leave();
    EXPECT_EQ(prefs().get("currentMission"), 5);
    director->missionCompleteCheck = true;
    enter();
    leave();
    enter();
    EXPECT_EQ(prefs().get("currentMission"), 6);
    // Three entries give two reports: one for the early escape and one for the win that moves the
    // mission from 5 to 6. The third entry adds nothing.
    EXPECT_EQ(director->calls, "LevelComplete LevelComplete");
}

// Mission 10 takes its own path: whether the Fire object is active decides the outcome, and the
// zone itself sets missionCompleteCheck. The checker stays false here, so each entry with the fire
// burning ends the game again.
TEST_F(Zones, SafeZoneInTheLastMissionNeedsTheFireAndEndsTheGameOnEveryEntry) {
    prefs().set("currentMission", 10);
    auto& fire = object("Fire", {0, -30, 0});
    fire.setActive(false);
    director->Fire = &fire;
    auto& safe = zone<game::SafeZone>("Safe");
    safe.GM = &director->object();
    enter();
    leave();
    EXPECT_EQ(director->calls, "");
    EXPECT_FALSE(director->missionCompleteCheck);
    fire.setActive(true);
    enter();
    leave();
    enter();
    EXPECT_TRUE(director->missionCompleteCheck);
    EXPECT_FALSE(safe.checker);
    EXPECT_EQ(director->calls, "GameComplete GameComplete");
    EXPECT_EQ(capture.count("sfafasdfas.fasdfasdf"), 2);
    EXPECT_EQ(capture.count("levelClear"), 0);
}

// Nothing holds back a repeat here: two entries by the player give two calls, while the crate
// gives none.
TEST_F(Zones, FarmExitEndsTheGameOnEveryEntry) {
    zone<game::FarmExitPoint>("Exit").GM = &director->object();
    crateIn();
    enter();
    leave();
    enter();
    EXPECT_EQ(director->calls, "GameComplete GameComplete");
    EXPECT_EQ(capture.count("exit collider"), 2);
}

// The zone switches its own object off on the first entry, so the second visit meets no trigger
// and the instruction is set just once.
TEST_F(Zones, TentSpotSetsTheInstructionOnceAndGoes) {
    auto& tent = zone<game::TentNearPoint>("Tent");
    crateIn();
    enter();
    leave();
    enter();
    EXPECT_EQ(director->calls, "SetInstructions(4)");
    EXPECT_FALSE(tent.object().activeFlag());
}

// Unlike the tent spot, this zone stays active after it fires, so coming back sets the dogs again.
TEST_F(Zones, DogAlarmSetsTheDogsOnEveryEntry) {
    auto& alarm = zone<game::DogTriggerPoint>("DogAlarm");
    crateIn();
    enter();
    leave();
    enter();
    EXPECT_EQ(director->calls, "EnableDogs EnableDogs");
    EXPECT_EQ(capture.count("levelClear"), 2);
    EXPECT_TRUE(alarm.object().activeFlag());
}

namespace {
// One row of the table: the two conditions set up before the player enters, then whether the
// button should be showing afterwards.
struct CropCase {
    const char* name;
    bool fireGun;
    bool cropsBurning;
    bool button;
};
// GoogleTest finds this printer through the argument's namespace, so it has to sit beside
// CropCase. It makes a failing case show its name instead of raw bytes.
void PrintTo(const CropCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

// Zones is an ordinary fixture, so the parameter interface is mixed in here to let the same
// helpers serve a table of cases.
class CropField : public Zones, public ::testing::WithParamInterface<CropCase> {};

TEST_P(CropField, OffersTheFireButtonOnlyWithTheGunBeforeTheCropsBurn) {
    const CropCase& c = GetParam();
    auto& button = object("CropFireBtn", {0, -30, 0});
    button.setActive(false);
    auto& fire = object("CropFire", {0, -30, 0});
    fire.setActive(c.cropsBurning);
    director->isFireGun = c.fireGun;
    director->CropFireObj = &fire;
    auto& field = zone<game::CropTrigerPoints>("Crops");
    field.GM = &director->object();
    field.CropFireBtn = &button;
    // In the WithGun case both conditions already hold, so only the check for the player keeps the
    // button hidden from the crate.
    crateIn();
    EXPECT_FALSE(button.activeFlag());
    enter();
    leave();
    EXPECT_EQ(button.activeFlag(), c.button) << "and it stays after the player walks away";
}

// The three rows cover the rule that the button needs the gun and unburnt crops. The lambda turns
// each row's name into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CropField,
                         ::testing::Values(CropCase{"WithGun", true, false, true},
                                           CropCase{"WithoutGun", false, false, false},
                                           CropCase{"AlreadyBurning", true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Zones, StoreRoomDoorShowsTheFireButtonWhileThePlayerIsIn) {
    auto& button = object("FireBtn", {0, -30, 0});
    button.setActive(false);
    zone<game::StoreRoomEnter>("StoreDoor").FireBtn = &button;
    crateIn();
    EXPECT_FALSE(button.activeFlag());
    enter();
    EXPECT_TRUE(button.activeFlag());
    button.setActive(true);
    // The crate leaves while the player is still inside, which must not hide the button; only the
    // player's own leave does.
    crateOut();
    EXPECT_TRUE(button.activeFlag());
    leave();
    EXPECT_FALSE(button.activeFlag());
}

TEST_F(Zones, CameraAlertsTheFarmerOncePerEntryAndSwapsItsMaterial) {
    auto& view = object("CamView", kInside);
    box(view, {2, 2, 2}, true);
    auto& renderer = view.add<engine::MeshRenderer>();
    renderer.setMaterialNames({"alterMaterial"});
    auto plain = std::make_shared<engine::Material>("plain");
    // The plain material is in place before the camera component is added, because the component
    // remembers the renderer's current material as the one to restore.
    renderer.setMaterial(plain);
    auto& cam = view.add<game::CamCollisionEvent>();
    cam.GM = &director->object();
    frames(1);
    ASSERT_NE(cam.alterMaterial(), nullptr) << "loaded by name from the assets";
    EXPECT_EQ(cam.alterMaterial()->name(), "alterMaterial");
    EXPECT_EQ(cam.defaulTexture(), plain);
    crateIn();
    EXPECT_EQ(director->calls, "");
    enter();
    EXPECT_TRUE(cam.checker);
    EXPECT_EQ(renderer.materials().front(), cam.alterMaterial());
    EXPECT_NEAR(director->camPosition.x, kInside.x, 1e-5F);
    // Staying in view for ten more frames must not raise another alert. The two calls counted at
    // the end come from the two entries alone.
    frames(10);
    leave();
    EXPECT_FALSE(cam.checker);
    EXPECT_EQ(renderer.materials().front(), plain);
    enter();
    EXPECT_EQ(director->calls, "CamTriger CamTriger");
    EXPECT_EQ(capture.count("camera in"), 2);
    // The player is still in view at the end, so there is one leave for two entries.
    EXPECT_EQ(capture.count("camera out"), 1);
    EXPECT_EQ(errors(), 0) << errorText();
}

// GM stays unset on purpose. The zone writes its line before it needs the director, so the entry
// leaves both that line and a single error.
TEST_F(Zones, MissingDirectorIsOneErrorPerEntry) {
    zone<game::FarmExitPoint>("Exit");
    enter();
    EXPECT_EQ(capture.count("exit collider"), 1);
    EXPECT_EQ(errors(), 1) << errorText();
}
