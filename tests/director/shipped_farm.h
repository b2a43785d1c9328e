#pragma once
// The shipped farm (build index 1) in a whole engine, for tests of what the farm gives its
// scripts: open it for a stored mission, find its objects, touch its buttons like a finger.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/persist/int_store.h"
#include "engine/ui/ui_system.h"
#include "game/register_game.h"
#include "tests/temp_dir.h"

namespace farmtest {

class ShippedFarm : public ::testing::Test {
  protected:
    ShippedFarm() : engine(options()), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
    }
    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        o.seed = 3;
        return o;
    }

    // The farm as the menu opens it: the stored mission, then build index 1. A new player's
    // first sight is the consent form, which covers the farm until it is answered.
    void open(int mission) {
        store().set("currentMission", mission);
        ASSERT_TRUE(engine.loadNow(1));
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (engine::SceneObject* accept =
                    engine.scene().findByPath("ConsentDialogView/Panel/AcceptButton");
                accept && accept->activeInHierarchy())
                engine::pressButton(engine, *accept);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    engine::IntStore& store() { return engine.service<engine::IntStore>(); }

    // Any object (active or not) by its path.
    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine.scene().findByPath(path);
        if (!o) throw std::runtime_error("no " + path + " in the farm");
        return *o;
    }
    // The active one of the objects on a path (a template and its copy share one).
    engine::SceneObject* standing(const std::string& path) {
        const size_t slash = path.find('/');
        for (const auto& root : engine.scene().roots()) {
            if (root->name() != path.substr(0, slash)) continue;
            engine::SceneObject* o = slash == std::string::npos
                                         ? root.get()
                                         : root->findDescendant(path.substr(slash + 1));
            if (o && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    // Fingers `ids` put down on a button's centre together and lifted in one frame.
    void fingersOn(const std::string& path, std::initializer_list<int> ids) {
        const auto rect = engine.scene().system<engine::UiSystem>()->rectOf(obj(path));
        ASSERT_TRUE(rect.has_value()) << path << " is not on screen";
        auto& input = engine.service<engine::Input>();
        for (int id : ids) input.injectTouch(id, engine::TouchPhase::Began, rect->centre());
        frames(1);
        for (int id : ids) input.injectTouch(id, engine::TouchPhase::Ended, rect->centre());
        frames(1);
    }
    int errors() const { return capture.countLevel(engine::LogLevel::Error); }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
};

}  // namespace farmtest
