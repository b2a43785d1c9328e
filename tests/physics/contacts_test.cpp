#include "tests/physics/physics_fixture.h"

using namespace physicstest;
using engine::RigidBody;

namespace {
// A player capsule walked through a 2 m trigger at the origin, from x = -4 to x = 4.
enum class ZoneState { Live, ColliderDisabled, ObjectInactive };
struct ZoneCase {
    const char* name;
    ZoneState zone;
    bool playerHasBody;
    Journal zoneHears;
};
}  // namespace

class TriggerZone : public PhysicsTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(TriggerZone, ReportsEnterAndLeaveForAMovingPlayerCapsule) {
    const ZoneCase& c = GetParam();
    ground();
    auto& zone = object("Zone", {0, 1, 0});
    zone.add<engine::BoxCollider>().setSize({2, 2, 2});
    zone.get<engine::BoxCollider>().setTrigger(true);
    listen(zone);
    auto& player = object("Player", {-4, 1.05F, 0});
    player.setTag("Player");
    player.add<engine::CapsuleCollider>();
    if (c.playerHasBody) player.add<RigidBody>().setKinematic(true);
    listen(player);
    if (c.zone == ZoneState::ColliderDisabled) zone.get<engine::BoxCollider>().setEnabled(false);
    if (c.zone == ZoneState::ObjectInactive) zone.setActive(false);
    for (int i = 0; i <= 80; ++i) {
        player.transform().setPosition({-4.0F + 0.1F * static_cast<float>(i), 1.05F, 0});
        frames(1);
    }
    EXPECT_EQ(linesOf("Zone."), c.zoneHears);
    Journal playerHears;
    for (const auto& l : c.zoneHears) playerHears.push_back("Player." + l.substr(5, 6) + "Zone");
    if (c.zone == ZoneState::ObjectInactive) playerHears.clear();
    EXPECT_EQ(linesOf("Player."), playerHears);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerZone,
    ::testing::Values(ZoneCase{"KinematicPlayer",
                               ZoneState::Live,
                               true,
                               {"Zone.enter:Player", "Zone.leave:Player"}},
                      ZoneCase{"PlayerWithoutBody",
                               ZoneState::Live,
                               false,
                               {"Zone.enter:Player", "Zone.leave:Player"}},
                      ZoneCase{"DisabledCollider", ZoneState::ColliderDisabled, true, {}},
                      ZoneCase{"InactiveZone", ZoneState::ObjectInactive, true, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

namespace {
enum class Departure { DisableCollider, RemoveCollider, DeactivateObject, DestroyObject };
struct DepartureCase {
    const char* name;
    Departure how;
    bool crateStillHears;  // the departing side's own scripts
};
}  // namespace

class TouchingPair : public PhysicsTest, public ::testing::WithParamInterface<DepartureCase> {};

// When one side of a touching pair goes away, both sides that can still hear get the stop,
// with the departed collider as the other side, in the same frame.
TEST_P(TouchingPair, EndsWithAStopEventWhenOneSideGoesAway) {
    const DepartureCase& c = GetParam();
    listen(ground());
    auto& box = crate("Crate", {0, 0.5F, 0});
    listen(box);
    frames(10);
    ASSERT_EQ(journal, (Journal{"Ground.start:Crate", "Crate.start:Ground"}));
    journal.clear();
    switch (c.how) {
        case Departure::DisableCollider:
            box.get<engine::BoxCollider>().setEnabled(false);
            break;
        case Departure::RemoveCollider:
            box.removeComponent(box.get<engine::BoxCollider>());
            break;
        case Departure::DeactivateObject:
            box.setActive(false);
            break;
        case Departure::DestroyObject:
            box.destroy();
            break;
    }
    frames(1);
    Journal expected{"Ground.stop:Crate"};
    if (c.crateStillHears) expected.push_back("Crate.stop:Ground");
    EXPECT_EQ(journal, expected);
    frames(30);
    EXPECT_EQ(journal, expected) << "no second stop, no restart";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchingPair,
    ::testing::Values(DepartureCase{"DisableCollider", Departure::DisableCollider, true},
                      DepartureCase{"RemoveCollider", Departure::RemoveCollider, true},
                      DepartureCase{"DeactivateObject", Departure::DeactivateObject, false},
                      DepartureCase{"DestroyObject", Departure::DestroyObject, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PhysicsTest, ReEnabledColliderStartsAgain) {
    listen(ground());
    auto& box = crate("Crate", {0, 0.5F, 0});
    frames(5);
    box.get<engine::BoxCollider>().setEnabled(false);
    // Hold it where it is meanwhile (a kinematic body would not touch the static floor at all).
    box.get<RigidBody>().setUseGravity(false);
    box.get<RigidBody>().setVelocity({0, 0, 0});
    frames(5);
    box.get<engine::BoxCollider>().setEnabled(true);
    frames(5);
    EXPECT_EQ(journal, (Journal{"Ground.start:Crate", "Ground.stop:Crate", "Ground.start:Crate"}));
}

TEST_F(PhysicsTest, HandlersThatDestroyOrSwitchThingsOffAreSafeAndStillEndPairs) {
    auto& floor = ground();
    auto& listener = listen(floor);
    auto& a = crate("A", {-2, 0.5F, 0});
    auto& b = crate("B", {2, 0.5F, 0});
    listen(a);
    listen(b);
    // The floor destroys A and switches B's collider off as each starts touching it.
    listener.reaction = [&](const std::string& what, engine::Collider& other) {
        if (what != "start") return;
        if (other.object().name() == "A") other.object().destroy();
        if (other.object().name() == "B") {
            other.setEnabled(false);
            other.object().get<RigidBody>().setKinematic(true);
        }
    };
    frames(5);
    // B was switched off before its side heard the start, so B hears neither start nor stop;
    // A's stop reaches the floor as A is destroyed at the end of the frame.
    EXPECT_EQ(journal, (Journal{"Ground.start:A", "A.start:Ground", "Ground.start:B",
                                "Ground.stop:B", "Ground.stop:A"}));
    EXPECT_EQ(scene().findByName("A"), nullptr);
    frames(5);
    EXPECT_EQ(journal.size(), 5U);
}

TEST_F(PhysicsTest, EventsGoInCreationOrderWhateverTheAddresses) {
    listen(ground());
    for (int i = 0; i < 5; ++i)
        crate("C" + std::to_string(i), {2.0F * static_cast<float>(4 - i), 0.5F, 0});
    frames(3);
    EXPECT_EQ(journal, (Journal{"Ground.start:C0", "Ground.start:C1", "Ground.start:C2",
                                "Ground.start:C3", "Ground.start:C4"}));
}

TEST_F(PhysicsTest, HandlerErrorIsLoggedAndTheOtherScriptsStillHear) {
    engine::LogCapture log(engine.log());
    auto& floor = ground();
    auto& thrower = listen(floor);
    thrower.reaction = [](const std::string&, engine::Collider& other) {
        other.object().get<engine::SphereCollider>();  // the crate has none
    };
    listen(floor);
    crate("Crate", {0, 0.5F, 0});
    frames(3);
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("Ground ContactJournal.onContactStart: no SphereCollider on Crate"));
    EXPECT_EQ(journal, (Journal{"Ground.start:Crate", "Ground.start:Crate"}));
}

TEST_F(PhysicsTest, KinematicSwitchInsideAHandlerTakesEffectAfterTheDispatch) {
    auto& floor = ground();
    listen(floor);
    auto& box = crate("Crate", {0, 2, 0}, true);
    auto& watcher = listen(box);
    // Frozen again as it lands, from inside its own contact handler.
    box.get<RigidBody>().setKinematic(false);
    watcher.reaction = [&](const std::string& what, engine::Collider&) {
        if (what == "start") box.get<RigidBody>().setKinematic(true);
    };
    frames(90);
    const float y = box.transform().position().y;
    EXPECT_NEAR(y, 0.5F, 0.05F);
    frames(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, y) << "kinematic from the next step on";
    // Kinematic bodies and static colliders do not touch, so the pair ends with the switch.
    EXPECT_EQ(linesOf("Crate."), (Journal{"Crate.start:Ground", "Crate.stop:Ground"}));
}

namespace {
enum class Holder { None, Kinematic, Dynamic };
struct TriggerPairCase {
    const char* name;
    Holder zone;   // what carries the trigger standing at the origin
    Holder probe;  // what carries the trigger walked through it
    bool pairs;
};

void carry(engine::SceneObject& o, Holder holder) {
    if (holder == Holder::None) return;
    auto& body = o.add<RigidBody>();
    body.setKinematic(holder == Holder::Kinematic);
    body.setUseGravity(false);
}
}  // namespace

class TriggerMeetsTrigger : public PhysicsTest,
                            public ::testing::WithParamInterface<TriggerPairCase> {};

// One rule: a trigger touching a trigger pairs when either of them has a rigid body; both sides
// then hear enter and leave, as a trigger and a body do.
TEST_P(TriggerMeetsTrigger, PairsWhenEitherHasABody) {
    const TriggerPairCase& c = GetParam();
    auto& zone = object("Zone", {0, 1, 0});
    zone.add<engine::BoxCollider>().setSize({2, 2, 2});
    zone.get<engine::BoxCollider>().setTrigger(true);
    carry(zone, c.zone);
    listen(zone);
    auto& probe = object("Probe", {-4, 1, 0});
    probe.add<engine::SphereCollider>().setTrigger(true);
    carry(probe, c.probe);
    listen(probe);
    for (int i = 0; i <= 80; ++i) {
        probe.transform().setPosition({-4.0F + 0.1F * static_cast<float>(i), 1, 0});
        frames(1);
    }
    const Journal both{"Zone.enter:Probe", "Probe.enter:Zone", "Zone.leave:Probe",
                       "Probe.leave:Zone"};
    EXPECT_EQ(journal, c.pairs ? both : Journal{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerMeetsTrigger,
    ::testing::Values(
        TriggerPairCase{"NeitherHasABody", Holder::None, Holder::None, false},
        TriggerPairCase{"ProbeOnAKinematicBody", Holder::None, Holder::Kinematic, true},
        TriggerPairCase{"ZoneOnAKinematicBody", Holder::Kinematic, Holder::None, true},
        TriggerPairCase{"ProbeOnADynamicBody", Holder::None, Holder::Dynamic, true},
        TriggerPairCase{"BothOnBodies", Holder::Kinematic, Holder::Dynamic, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A trigger on a child of a body is a volume of its own: the parent's body lends it none (the
// pig's hand meets a zone only where the zone has a body).
TEST_F(PhysicsTest, ABodyOnAParentLendsTheTriggerNone) {
    auto& zone = object("Zone", {0, 1, 0});
    zone.add<engine::BoxCollider>().setSize({2, 2, 2});
    zone.get<engine::BoxCollider>().setTrigger(true);
    listen(zone);
    auto& carrier = object("Carrier", {-4, 1, 0});
    carry(carrier, Holder::Kinematic);
    auto& hand = object("Hand", {-4, 1, 0}, &carrier);
    hand.add<engine::BoxCollider>().setSize({0.5F, 0.5F, 0.5F});
    hand.get<engine::BoxCollider>().setTrigger(true);
    listen(hand);
    for (int i = 0; i <= 80; ++i) {
        carrier.transform().setPosition({-4.0F + 0.1F * static_cast<float>(i), 1, 0});
        frames(1);
    }
    EXPECT_EQ(journal, Journal{});
}

// An object's own colliders are one thing: two triggers and the solid box of one body never
// hear of each other, while a trigger elsewhere still hears the body's.
TEST_F(PhysicsTest, AnObjectsOwnCollidersNeverPair) {
    auto& body = object("Body", {0, 1, 0});
    body.add<engine::BoxCollider>().setSize({1, 1, 1});
    auto& near = body.add<engine::SphereCollider>();
    near.setTrigger(true);
    near.setRadius(1.0F);
    auto& far = body.add<engine::SphereCollider>();
    far.setTrigger(true);
    far.setRadius(1.5F);
    carry(body, Holder::Kinematic);
    listen(body);
    auto& zone = object("Zone", {0, 1, 0});
    zone.add<engine::BoxCollider>().setSize({4, 4, 4});
    zone.get<engine::BoxCollider>().setTrigger(true);
    listen(zone);
    frames(5);
    // The body's solid box and both its triggers are inside the zone: three pairs, none with
    // each other.
    EXPECT_EQ(linesOf("Zone."), (Journal{"Zone.enter:Body", "Zone.enter:Body", "Zone.enter:Body"}));
    EXPECT_EQ(linesOf("Body."), (Journal{"Body.enter:Zone", "Body.enter:Zone", "Body.enter:Zone"}));
}
