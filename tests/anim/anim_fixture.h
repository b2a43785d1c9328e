#pragma once
// A headless engine with the animation module, a character object with one child, and a script
// that records the animation events it receives with their game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/controller_asset.h"
#include "engine/anim/module.h"
#include "engine/core/engine.h"
#include "engine/core/script.h"

namespace animtest {

struct Received {
    std::string op;
    double time;
    int arg;
};

class EventLog : public engine::Script {
  public:
    std::vector<Received> received;
    bool disableAnimatorOnHit = false;

    static void reflect(engine::ClassBuilder<EventLog>& b) {
        b.op("Hit", &EventLog::Hit);
        b.op("Mark", &EventLog::Mark);
    }
    void Hit(int v) {
        received.push_back({"Hit", clock().time(), v});
        if (disableAnimatorOnHit) object().get<engine::Animator>().setEnabled(false);
    }
    void Mark() { received.push_back({"Mark", clock().time(), 0}); }
    int count(const std::string& op) const {
        int n = 0;
        for (const auto& r : received) n += r.op == op ? 1 : 0;
        return n;
    }
};

class AnimFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0F / 60;

    explicit AnimFixture(engine::EngineOptions options = {}) : engine(std::move(options)) {
        engine::registerAnimModule(engine);
        engine.types().add<EventLog>("EventLog");
        capture = std::make_unique<engine::LogCapture>(engine.log());
        character = &engine.scene().createObject("Hero");
        arm = &engine.scene().createObject("Arm", character);
        animator = &character->add<engine::Animator>();
        events = &character->add<EventLog>();
    }

    // Plays a controller written inline (clips may name files of the fixture's assets).
    void play(const nlohmann::json& json) {
        auto asset = std::make_shared<const engine::ControllerAsset>(
            engine::parseController(json, "inline", [](std::string_view) { return nullptr; }));
        animator->setControllerAsset(asset);
    }
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5F);
        for (int i = 0; i < frames; ++i) engine.runFrame(kDt);
    }
    float armX() const { return arm->transform().localPosition().x; }

    engine::Engine engine;
    std::unique_ptr<engine::LogCapture> capture;
    engine::SceneObject* character = nullptr;
    engine::SceneObject* arm = nullptr;
    engine::Animator* animator = nullptr;
    EventLog* events = nullptr;
};

// A clip that holds the arm at x = `x` (and any extra JSON merged in).
inline nlohmann::json holdArmAt(float x, float length = 1.0F) {
    return {{"length", length},
            {"tracks", {{{"path", "Arm"}, {"position", {{{"t", 0}, {"v", {x, 0, 0}}}}}}}}};
}

}  // namespace animtest
