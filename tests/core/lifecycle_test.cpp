#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/core/test_scripts.h"

using coretest::journal;
using coretest::Recorder;
using Lines = std::vector<std::string>;

namespace {
// Scripts with fewer handlers than the Recorder: late only, and none per frame at all.
class LateRecorder : public engine::Script {
  public:
    void onLateFrame() override { journal().push_back(object().name() + ".late"); }
};
class Quiet : public engine::Script {
  public:
    void onStart() override { journal().push_back(object().name() + ".start"); }
};
// Switches another script on from its own per-frame call.
class Enabler : public engine::Script {
  public:
    engine::Script* target = nullptr;
    void onFrame() override {
        journal().push_back(object().name() + ".frame");
        if (target) target->setEnabled(true);
    }
};
}  // namespace

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        journal().clear();
        coretest::registerTestScripts(engine);
        engine.types().add<LateRecorder>("LateRecorder");
        engine.types().add<Quiet>("Quiet");
        engine.types().add<Enabler>("Enabler");
    }
    static Recorder& addRecorder(engine::SceneObject& o) { return o.add<Recorder>(); }
    engine::Engine engine;
};

TEST_F(Lifecycle, CreatedBeforeStartedBeforeFirstFrame) {
    auto& o = engine.scene().createObject("a");
    o.setActive(false);
    Recorder& a = addRecorder(o);
    EXPECT_TRUE(journal().empty()) << "inactive object's script must not be created";
    o.setActive(true);
    EXPECT_EQ(journal(), (Lines{"a.create", "a.enable"}));
    EXPECT_FALSE(a.started());
    engine.runFrame(1.0F / 60);
    EXPECT_EQ(journal(), (Lines{"a.create", "a.enable", "a.start", "a.frame"}));
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledScriptsGetNoFrames) {
    auto& o = engine.scene().createObject("a");
    Recorder& a = addRecorder(o);
    engine.runFrame(0.016F);
    o.setActive(false);
    engine.runFrame(0.016F);
    o.setActive(true);
    a.setEnabled(false);
    engine.runFrame(0.016F);
    EXPECT_EQ(a.frames, 1);
    a.setEnabled(true);
    engine.runFrame(0.016F);
    EXPECT_EQ(a.frames, 2);
    EXPECT_EQ(journal(), (Lines{"a.create", "a.enable", "a.start", "a.frame", "a.disable",
                                "a.enable", "a.disable", "a.enable", "a.frame"}));
}

TEST_F(Lifecycle, DisabledScriptIsCreatedButNotStarted) {
    auto& o = engine.scene().createObject("a");
    o.setActive(false);
    Recorder& a = addRecorder(o);
    a.setEnabled(false);
    o.setActive(true);
    engine.runFrame(0.016F);
    EXPECT_EQ(journal(), (Lines{"a.create"}));
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrame) {
    auto& o = engine.scene().createObject("a");
    addRecorder(o);
    auto& child = engine.scene().createObject("b", &o);
    addRecorder(child);
    engine.runFrame(0.016F);
    journal().clear();
    o.destroy();
    EXPECT_NE(engine.scene().findByName("a"), nullptr) << "still there until the frame ends";
    engine.runFrame(0.016F);
    EXPECT_EQ(engine.scene().findByName("a"), nullptr);
    EXPECT_EQ(engine.scene().findByPath("a/b"), nullptr);
    // The frame still ran for both before they went; then each was disabled and destroyed.
    EXPECT_EQ(journal(),
              (Lines{"a.frame", "b.frame", "a.disable", "b.disable", "b.destroy", "a.destroy"}));
}

TEST_F(Lifecycle, ScriptAddedAtRunTimeJoinsTheNextFrame) {
    auto& o = engine.scene().createObject("late");
    engine.runFrame(0.016F);
    Recorder& r = addRecorder(o);
    EXPECT_EQ(journal(), (Lines{"late.create", "late.enable"}));
    engine.runFrame(0.016F);
    EXPECT_EQ(r.frames, 1);
}

// Each pass calls only the scripts whose class has the handler, in the order the scripts were
// created, frame after frame; one disabled before its start starts once it is enabled.
TEST_F(Lifecycle, EachPassCallsTheScriptsThatHaveItsHandlerInCreationOrder) {
    auto& a = engine.scene().createObject("a");
    addRecorder(a);
    auto& q = engine.scene().createObject("q");
    q.add<Quiet>();
    auto& l = engine.scene().createObject("l");
    l.add<LateRecorder>();
    auto& b = engine.scene().createObject("b");
    addRecorder(b);
    b.add<LateRecorder>();
    auto& later = engine.scene().createObject("later");
    auto& waiting = later.add<Quiet>();
    waiting.setEnabled(false);
    journal().clear();
    engine.runFrame(0.016F);
    EXPECT_EQ(journal(),
              (Lines{"a.start", "q.start", "b.start", "a.frame", "b.frame", "l.late", "b.late"}));
    journal().clear();
    waiting.setEnabled(true);
    engine.runFrame(0.016F);
    engine.runFrame(0.016F);
    EXPECT_EQ(journal(), (Lines{"later.start", "a.frame", "b.frame", "l.late", "b.late", "a.frame",
                                "b.frame", "l.late", "b.late"}));
}

// A script switched on during the frame pass by one before it gets its call in that pass; one
// switched on by a script after it waits for the next frame.
TEST_F(Lifecycle, ScriptsSwitchedOnDuringThePassKeepTheirPlaceInIt) {
    auto& a = engine.scene().createObject("a").add<Enabler>();
    Recorder& b = addRecorder(engine.scene().createObject("b"));
    auto& c = engine.scene().createObject("c").add<Enabler>();
    a.target = &c;
    c.target = &b;
    engine.runFrame(0.016F);
    b.setEnabled(false);
    c.setEnabled(false);
    journal().clear();
    engine.runFrame(0.016F);
    EXPECT_EQ(journal(), (Lines{"a.frame", "c.frame", "b.enable"}));
    journal().clear();
    engine.runFrame(0.016F);
    EXPECT_EQ(journal(), (Lines{"a.frame", "b.frame", "c.frame"}));
}
