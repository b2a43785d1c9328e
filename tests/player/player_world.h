#pragma once
// A small farm for the player's and the zones' scripts: an engine with every module and the
// game's scripts, stand-ins for the director and the characters, the console captured, and
// builders for the objects the contacts need. Time is driven by hand at 60 Hz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/modules.h"
#include "engine/persist/int_store.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "game/common/prefs.h"
#include "game/player/slap_controller.h"
#include "game/register_game.h"
#include "tests/player/fake_scripts.h"
#include "tests/temp_dir.h"

namespace playertest {

using engine::Vec3;

inline engine::EngineOptions optionsIn(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
}

class PlayerWorld : public ::testing::Test {
  protected:
    PlayerWorld() : dir("player-world"), engine(optionsIn(dir.path())), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        fakes::registerFakes(engine);
        auto& gm = object("GameManager", {0, -50, 0});
        gm.setTag("GameManager");
        director = &gm.add<fakes::FakeDirector>();
    }

    engine::Scene& scene() { return engine.scene(); }
    engine::IntStore& prefs() { return game::prefs(engine); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }

    engine::SceneObject& object(const std::string& name, const Vec3& at,
                                engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }
    engine::BoxCollider& box(engine::SceneObject& o, const Vec3& size, bool trigger = false) {
        auto& c = o.add<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }
    engine::RigidBody& body(engine::SceneObject& o, bool kinematic, float mass = 1.0F) {
        auto& b = o.add<engine::RigidBody>();
        b.setMass(mass);
        b.setKinematic(kinematic);
        return b;
    }
    // A sound that starts when enabled, off to begin with.
    engine::AudioSource& sound(engine::SceneObject& o) {
        auto& s = o.add<engine::AudioSource>();
        s.setEnabled(false);
        return s;
    }
    bool soundOn(engine::SceneObject& o) const { return o.get<engine::AudioSource>().enabled(); }

    // The player (tagged "Player"), its SlapController and the health bar it looks up.
    engine::SceneObject& player(const Vec3& at = {0, 1, 0}) {
        auto& bar = object("HealthBar", {0, 0, 0});
        bar.setTag("healthBar");
        bar.add<engine::Image>();
        auto& p = object("Player", at);
        p.setTag("Player");
        sword = &object("Sword", {0, 0, 0}, &p);
        sword->setActive(false);
        auto& slap = p.add<game::SlapController>();
        slap.sword = sword;
        slapper = &slap;
        playerObject = &p;
        return p;
    }

    // Console lines since the last clear.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.lines()) out.push_back(l.text);
        return out;
    }
    int errors() const { return capture.countLevel(engine::LogLevel::Error); }
    std::string errorText() const { return capture.text(engine::LogLevel::Error); }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
    fakes::FakeDirector* director = nullptr;
    game::SlapController* slapper = nullptr;
    engine::SceneObject* sword = nullptr;
    engine::SceneObject* playerObject = nullptr;
};

}  // namespace playertest
