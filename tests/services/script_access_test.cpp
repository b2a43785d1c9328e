// Scripts calling other scripts' C++ members through the access layer: a missing object, a
// missing script and an error inside the callee each make one error line, named as the same
// call by name would have named it, and the calling handler stops or goes on as it did then.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_error.h"
#include "game/common/director.h"
#include "game/common/script_access.h"
#include "game/common/services.h"
#include "tests/director_stand_in.h"

namespace {

// Stands in for the farm's director and takes its operations from `game::Director::bind`, so typed
// calls and calls by name go through the real binding. Each call it hears is kept as text with its
// arguments, such as "SetInstructions(4)".
class StubDirector : public testsupport::DirectorStandInBase {
  public:
    static void reflect(engine::ClassBuilder<StubDirector>& b) { game::Director::bind(b); }
    std::vector<std::string> calls;
    // Compared with the whole call text, so a call that takes arguments has to be given with them,
    // as in "SetInstructions(4)".
    std::string failing;

  protected:
    void heard(const std::string& call) override {
        // Thrown before the call is recorded, so a failing call leaves no entry in `calls`.
        if (call == failing) throw engine::SceneError("no child 0 under GameManager");
        calls.push_back(call);
    }
};

// The script whose handler makes the call.
class Caller : public engine::Script {
  public:
    engine::ObjectRef GM;
    int after = 0;
};

// Gives each test an engine with both scripts registered and a Caller on an object named SafeZone.
// Those two names and the handler name passed to `guarded` make up the "SafeZone
// Caller.onOverlapStart" prefix of the expected error lines.
class ScriptAccess : public ::testing::Test {
  protected:
    ScriptAccess() : capture(engine.log()) {
        // The second name is the one a missing director is reported under ("no GameManager on
        // ..."), while an error inside the stub is logged under its own name, StubDirector.
        engine.types().add<StubDirector>("StubDirector", "GameManager");
        engine.types().add<Caller>("Caller");
        caller = &engine.scene().createObject("SafeZone").add<Caller>();
    }

    // Runs `step` inside the caller's handler boundary, then a step after it.
    bool handle(const std::function<void()>& step) {
        // False when `step` threw. The increment is then skipped, so `after` tells whether the
        // handler went on past the call.
        return engine::guarded(*caller, "onOverlapStart", [&] {
            step();
            ++caller->after;
        });
    }

    // Declared before `capture`, which is built from this engine's log and so must be constructed
    // after it and destroyed before it.
    engine::Engine engine;
    engine::LogCapture capture;
    Caller* caller = nullptr;
};

// A missing object or director throws out of `callDirector` into the caller's handler, which stops
// before its second call: one error line and `after` still 0. An error inside the director is
// logged against the director instead, and the caller goes on to its second call with `after` at
// 1.
TEST_F(ScriptAccess, DirectorCallsKeepTheLinesOfTheCallsByName) {
    struct Case {
        const char* name;
        bool hasObject;
        bool hasDirector;
        const char* failing;
        bool callerGoesOn;
        // Null when the case must log no error at all.
        const char* line;
    };
    const Case cases[] = {
        {"reference unset", false, false, "", false,
         "SafeZone Caller.onOverlapStart: missing GameManager"},
        {"no director on the object", true, false, "", false,
         "SafeZone Caller.onOverlapStart: no GameManager on GameManager"},
        {"error inside the director", true, true, "LevelComplete", true,
         "GameManager StubDirector.LevelComplete: no child 0 under GameManager"},
        {"director there", true, true, "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An engine for each case, apart from the fixture's, so objects and log lines of one case
        // can't count in the next.
        engine::Engine e;
        e.types().add<StubDirector>("StubDirector", "GameManager");
        e.types().add<Caller>("Caller");
        Caller& from = e.scene().createObject("SafeZone").add<Caller>();
        StubDirector* director = nullptr;
        if (c.hasObject) {
            engine::SceneObject& gm = e.scene().createObject("GameManager");
            from.GM = &gm;
            if (c.hasDirector) {
                director = &gm.add<StubDirector>();
                director->failing = c.failing;
            }
        }
        // Starts after the objects are set up, so the counts below cover only the guarded calls.
        engine::LogCapture log(e.log());
        engine::guarded(from, "onOverlapStart", [&] {
            game::callDirector(from.GM, &game::Director::LevelComplete);
            game::callDirector(from.GM, &game::Director::SetInstructions, 4);
            ++from.after;
        });
        EXPECT_EQ(from.after, c.callerGoesOn ? 1 : 0);
        if (c.line) {
            // The count matters as much as the text: the same error must not be logged once for
            // the director and again for the caller.
            EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1)
                << log.text(engine::LogLevel::Error);
            EXPECT_TRUE(log.contains(c.line)) << log.text(engine::LogLevel::Error);
        } else {
            EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 0)
                << log.text(engine::LogLevel::Error);
        }
        if (director) {
            // When LevelComplete fails it is missing from the list, as the stub throws before
            // recording it, but SetInstructions(4) must still arrive.
            const std::vector<std::string> expected =
                c.failing[0] ? std::vector<std::string>{"SetInstructions(4)"}
                             : std::vector<std::string>{"LevelComplete", "SetInstructions(4)"};
            EXPECT_EQ(director->calls, expected) << "the caller's next call still reaches it";
        }
    }
}

TEST_F(ScriptAccess, EveryDirectorMemberIsBoundUnderItsOwnName) {
    // The names the farm's data and buttons use; an error inside a typed call is logged under
    // the name its member is bound to, so each must have one.
    const engine::ClassInfo& info = *engine.types().find("StubDirector");
    // Looks the operation up by member pointer, the way round a typed call needs it. The parameter
    // is `auto` because the members differ in signature. A failed ASSERT returns from this lambda
    // only, so the remaining names are still checked.
    auto named = [&](auto member, const char* expected) {
        const engine::OpInfo* op = info.opBoundTo(member);
        ASSERT_NE(op, nullptr) << expected;
        EXPECT_EQ(op->name, expected);
    };
    named(&game::Director::LevelComplete, "LevelComplete");
    named(&game::Director::wellMission, "wellMission");
    named(&game::Director::CropFirBtn, "CropFirBtn");
    named(&game::Director::CamTriger, "CamTriger");
    named(&game::Director::SetInstructions, "SetInstructions");
    named(&game::Director::HightHitBtn, "HightHitBtn");
    named(&game::Director::TratorCutSceneComplete, "TratorCutSceneComplete");
    const engine::Value id = 3;
    StubDirector& d = engine.scene().createObject("GameManager").add<StubDirector>();
    // Goes the other way, from name to member: the boxed value 3 has to reach the stub as its
    // argument.
    EXPECT_TRUE(engine::callOperation(d, "SetInstructions", engine::OpArgs(&id, 1)))
        << "the binding still serves calls by name";
    EXPECT_EQ(d.calls, std::vector<std::string>{"SetInstructions(3)"});
}

TEST_F(ScriptAccess, ServiceCallsNeedTheirLiveInstance) {
    // The fixture places no ad service in the scene, so the call throws and the handler stops. The
    // error line names the script as adManager, not by its C++ type AdService.
    EXPECT_FALSE(handle([&] { game::callInstance(engine.scene(), &game::AdService::ShowAd); }));
    EXPECT_EQ(caller->after, 0);
    EXPECT_TRUE(capture.contains("SafeZone Caller.onOverlapStart: no adManager instance"))
        << capture.text(engine::LogLevel::Error);
}

TEST_F(ScriptAccess, UnsetReferencesAndShortListsNameTheField) {
    // One entry that refers to nothing: index 0 is inside the list but unset, while index 2 is
    // past its single entry. The two mistakes get different messages.
    const std::vector<engine::ObjectRef> dogs{engine::ObjectRef()};
    struct Case {
        const char* name;
        std::function<void()> touch;
        const char* what;
    };
    const Case cases[] = {
        {"unset", [&] { game::require(caller->GM, "GM"); }, "missing GM"},
        {"unset entry", [&] { game::at(dogs, 0, "Dogs"); }, "missing Dogs[0]"},
        {"past the end", [&] { game::at(dogs, 2, "Dogs"); }, "no Dogs[2] (it has 1)"},
        {"no such field", [&] { game::setScriptField(*caller, "speed", engine::Value(1)); },
         "Caller on SafeZone has no field speed"},
        {"no such script", [&] { game::scriptOn(caller->object(), "DogAI"); },
         "no DogAI on SafeZone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Called without `handle`, so the SceneError arrives here itself and its text has no
            // "SafeZone Caller.onOverlapStart" prefix.
            c.touch();
            ADD_FAILURE() << "no error";
        } catch (const engine::SceneError& e) {
            EXPECT_STREQ(e.what(), c.what);
        }
    }
}

}  // namespace
