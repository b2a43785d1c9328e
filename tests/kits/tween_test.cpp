/*
 * Starts moves on a scene object, runs frames, and checks where it stands and how often the
 * completion operation was called. The fixture supplies the object to move, a waypoint 4 m away
 * and a listener that counts the calls. Frame counts stand for time, 60 to the second.
 */
#include "tests/kits/kits_fixture.h"

using namespace kitstest;

namespace {
class DoneCounter : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<DoneCounter>& b) { b.op("Done", &DoneCounter::Done); }
    void Done() { ++calls; }
    int calls = 0;
};
}  // namespace

class TweenTest : public KitsTest {
  protected:
    TweenTest() {
        // The type is registered before the listener gets its component, and the frame at the end
        // lets the scene settle before a move begins.
        engine.types().add<DoneCounter>("DoneCounter");
        mover = &scene().createObject("Camera");
        listener = &scene().createObject("Director");
        done = &listener->add<DoneCounter>();
        waypoint = &scene().createObject("Waypoint");
        waypoint->transform().setPosition({4, 0, 0});
        frames(1);
    }
    engine::SceneObject* mover = nullptr;
    engine::SceneObject* listener = nullptr;
    engine::SceneObject* waypoint = nullptr;
    DoneCounter* done = nullptr;
};

TEST_F(TweenTest, ReachesThePositionAtItsSpeedAndCompletesOnce) {
    kits::moveTo(*mover, {{"position", engine::ObjectRef(waypoint)},
                          {"speed", 2.0F},
                          {"easetype", "linear"},
                          {"oncompletetarget", engine::ObjectRef(listener)},
                          {"oncomplete", "Done"}});
    frames(1);  // the mover starts
    frames(60);
    EXPECT_NEAR(mover->transform().position().x, 2.0F, 0.05F);  // 1 s at 2 m/s, linear
    EXPECT_EQ(done->calls, 0);
    // The whole way takes 4 / 2 = 2 s, or 120 frames. After 118 the object is just short, and four
    // more carry it past the end, where it must stop exactly on the waypoint.
    frames(58);
    EXPECT_LT(mover->transform().position().x, 4.0F);
    frames(4);
    EXPECT_EQ(mover->transform().position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(done->calls, 1);
    frames(60);
    EXPECT_EQ(done->calls, 1);
    EXPECT_EQ(mover->transform().position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, ANewMoveReplacesTheOneUnderWay) {
    kits::moveTo(*mover, {{"position", Vec3{10, 0, 0}},
                          {"speed", 1.0F},
                          {"oncompletetarget", engine::ObjectRef(listener)},
                          {"oncomplete", "Done"}});
    frames(30);
    // This move takes 0.5 s, about 30 frames, so 40 are enough. Landing exactly on its target
    // shows that the first move no longer pulls along x, and the replaced move does not report
    // completion.
    kits::moveTo(*mover, {{"position", Vec3{0, 0, 1}}, {"time", 0.5F}, {"easetype", "bouncy"}});
    frames(40);
    EXPECT_EQ(mover->transform().position(), (Vec3{0, 0, 1}));
    EXPECT_EQ(done->calls, 0);
    EXPECT_EQ(capture.count("tween on Camera: unknown easetype \"bouncy\", moving linearly"), 1);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    // A curve that ended off 1 would leave the object short of its target or beyond it.
    for (kits::Ease e : {kits::Ease::Linear, kits::Ease::InQuad, kits::Ease::OutQuad,
                         kits::Ease::InOutQuad, kits::Ease::InOutSine}) {
        EXPECT_NEAR(kits::ease(e, 0.0F), 0.0F, 1e-6F);
        EXPECT_NEAR(kits::ease(e, 1.0F), 1.0F, 1e-6F);
    }
    EXPECT_NEAR(kits::ease(kits::Ease::Linear, 0.25F), 0.25F, 1e-6F);
    EXPECT_NEAR(kits::ease(kits::Ease::InQuad, 0.5F), 0.25F, 1e-6F);
}
