#pragma once
// A miniature farm wired the way the director expects the real one: every object its start-up,
// objectives and capture touch, with stand-in engine parts and recording scripts, and a test
// base that loads it for a stored mission and runs frames by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/modules.h"
#include "engine/persist/int_store.h"
#include "engine/scene/scene_file.h"
#include "game/director/game_manager.h"
#include "game/register_game.h"
#include "tests/director/director_fakes.h"
#include "tests/temp_dir.h"
#include "tests/support/engine_stand_ins.h"

namespace directortest {

using nlohmann::json;

inline json part(const std::string& type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}

inline json node(const std::string& name, json components = json::array(),
                 json children = json::array(), bool active = true) {
    json o = {{"name", name}, {"components", components}, {"children", children}};
    if (!active) o["active"] = false;
    return o;
}

inline json marker(int i) {
    json parts = json::array({part("MapMarker", {{"enabled", false}})});
    // The dog area's marker stands on a navigation obstacle, as route targets may.
    if (i == 1) parts.push_back(part("NavObstacle"));
    return node("Marker" + std::to_string(i), parts);
}

// The director's wiring; `overrides` replaces any of its fields.
inline json directorFields() {
    json text = json::array();
    for (int i = 0; i < 20; ++i) text.push_back("guide " + std::to_string(i));
    json markers = json::array();
    for (int i = 0; i < 14; ++i) markers.push_back("Markers/Marker" + std::to_string(i));
    return {
        {"fences", {"Fences/Fence0", "Fences/Fence1", "Fences/Fence2"}},
        {"Dogs", {"Dog0", "Dog1"}},
        {"Famer", "Famer"},
        {"helpText", "HelpText"},
        {"text", text},
        {"safeZone", {"SafeZone0", "SafeZone1"}},
        {"dogTriggerZone", {"DogZone0"}},
        {"well", "Well"},
        {"Fire", "Fire"},
        {"FireGun", "FireGun"},
        {"PickUpFireGun", "PickUpFireGun"},
        {"gameOverPanel", "GameOverPanel"},
        {"levelCompletePanel", "LevelCompletePanel"},
        {"arrow", "Arrow"},
        {"Video", "Video"},
        {"GameScence", "GameScence"},
        {"pudgelDieAnimator", "PudgelDie"},
        {"Player", "Player"},
        {"HandBoxerObj", "HandBoxer"},
        {"CellGate", "CellGate"},
        {"PudgelFriends", {"Friend0", "Friend1"}},
        {"prison", "Prison"},
        {"levelBtn", "LevelBtn"},
        {"ReviewManager", "ReviewManager"},
        {"Joystick", "Joystick"},
        {"wellParts", "WellParts"},
        {"tiedPudgel", "TiedPudgel"},
        {"Tackor", "Tackor"},
        {"Crops", "Crops"},
        {"pickAbleSword", "PickAbleSword"},
        {"sword", "Sword"},
        {"rope", "Rope"},
        {"CropFireObj", "CropFire"},
        {"Horse", "Horse"},
        {"MapPointers", markers},
        {"playerCamera", "PlayerCamera"},
        {"map", "Map"},
        {"uiCanvac", "UiCanvas"},
        {"TentMisionObj", "TentProps"},
        {"farmerHouse", "FarmerHouse"},
        {"interactAbleFamerHouse", "EnterableHouse"},
        {"AnimalsParentObj", "Animals"},
        {"growAbleFence", {"GrowFence0", "GrowFence1"}},
        {"dogCutSenceCamera", "DogCutCamera"},
        {"dogLevelFootStep", "DogFootSteps"},
        {"horseCutScence", "HorseCut"},
        {"warningPanel", "WarningPanel"},
        {"horseStartingCutScence", "HorseStartCut"},
        {"tentCutScene", "TentCut"},
        {"tractorCutScene", "TractorCut"},
        {"levelCompleteBtn", {"NextButton", "ReplayButton"}},
    };
}

inline std::string farmFixture(const json& overrides = json::object()) {
    json fields = directorFields();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) fields[it.key()] = it.value();
    json director = part("GameManager", fields);
    auto plain = [](const std::string& name, bool active = true) {
        return node(name, json::array(), json::array(), active);
    };
    auto fence = [](const std::string& name) {
        return node(name, {part("BoxCollider", {{"enabled", false}})},
                    {node("Highlight", json::array(), json::array(), false)});
    };
    json markers = json::array();
    for (int i = 0; i < 14; ++i) markers.push_back(marker(i));
    json gm =
        node("GameManager", {director},
             {node("Click", {part("AudioSource")}), node("GameOverSound", {part("AudioSource")}),
              node("CompleteSound", {part("AudioSource")})});
    gm["tag"] = "GameManager";
    json objects = {
        gm,
        node("Ads", {part("adManager")}),
        node("Analytics", {part("FireBaseHandle")}),
        node("Fences", json::array(), {fence("Fence0"), fence("Fence1"), fence("Fence2")}),
        node("Dog0", {part("DogAI"), part("NavAgent")}),
        node("Dog1", {part("DogAI"), part("NavAgent")}),
        node("Famer", {part("Farmer"), part("NavAgent")}),
        node("HelpText", json::array(), {node("Text", {part("Label")})}, false),
        node("SafeZone0", {part("BoxCollider")}),
        node("SafeZone1", {part("BoxCollider")}),
        plain("DogZone0", false),
        plain("Well"),
        node("WellParts", {part("AudioSource")}, json::array(), false),
        plain("Fire", false),
        plain("FireGun"),
        plain("PickUpFireGun", false),
        plain("GameOverPanel", false),
        plain("LevelCompletePanel", false),
        plain("Arrow", false),
        plain("Video", false),
        plain("GameScence"),
        node("Player", {part("PathFinder"), part("Animator", {{"controller", "PudgelRun"}})}),
        plain("HandBoxer", false),
        node("CellGate", {part("Animator", {{"enabled", false}}), part("AudioSource")}),
        node("Friend0", {part("FriendPudgel")}),
        node("Friend1", {part("FriendPudgel")}),
        plain("Prison", false),
        plain("LevelBtn", false),
        node("ReviewManager", {part("iOSReviewRequest")}),
        plain("Joystick"),
        node("TiedPudgel", {part("FriendPudgel")}, json::array(), false),
        plain("Tackor"),
        plain("Crops", false),
        plain("PickAbleSword", false),
        plain("Sword"),
        plain("Rope", false),
        plain("CropFire", false),
        plain("Horse"),
        node("Markers", json::array(), markers),
        [&] {
            json c = node("PlayerCamera", {part("Camera")});
            c["position"] = {4.0, 5.0, 6.0};
            return c;
        }(),
        plain("Map"),
        plain("UiCanvas"),
        node("TentProps", json::array(), {plain("Eggs", false), plain("MilkCans", false)}),
        plain("FarmerHouse"),
        plain("EnterableHouse", false),
        node("Animals", json::array(),
             {node("Cow", {part("AnimalAIController")}),
              node("Goat", {part("AnimalAIController")})}),
        node("GrowFence0", json::array(),
             {node("Piece0", {part("AnimateOutline", {{"enabled", false}})}),
              node("Piece1", {part("AnimateOutline", {{"enabled", false}})})}),
        node("GrowFence1", json::array(),
             {node("Piece0", {part("AnimateOutline", {{"enabled", false}})})}),
        node("DogCutCamera", {part("Animator", {{"enabled", false}})}, json::array(), false),
        plain("DogFootSteps", false),
        plain("HorseCut", false),
        plain("WarningPanel", false),
        plain("HorseStartCut", false),
        plain("TentCut", false),
        plain("TractorCut", false),
        plain("NextButton", false),
        plain("ReplayButton", false),
    };
    return json{{"objects", objects}}.dump();
}

class DirectorTest : public ::testing::Test {
  protected:
    DirectorTest() : engine(options()), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        standin::registerEngineStandIns(engine);
        journal = &registerDirectorFakes(engine);
    }

    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        o.seed = 7;
        return o;
    }

    // Loads `sceneText` with "currentMission" stored as `mission` and runs the first frame.
    void start(int mission, const std::string& sceneText = farmFixture()) {
        store().set("currentMission", mission);
        const auto report = engine::loadSceneText(engine.scene(), sceneText);
        for (const auto& p : report.problems) ADD_FAILURE() << p.where << ": " << p.what;
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    void seconds(float s) { frame(static_cast<int>(s * 60.0F + 0.5F)); }

    engine::IntStore& store() { return engine.service<engine::IntStore>(); }
    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine.scene().findByPath(path);
        if (!o) throw std::runtime_error("no object " + path + " in the fixture");
        return *o;
    }
    bool active(const std::string& path) { return obj(path).activeInHierarchy(); }
    engine::Component& partOf(const std::string& path, const std::string& kind) {
        engine::Component* c = obj(path).findByClassOrKind(kind);
        if (!c) throw std::runtime_error("no " + kind + " on " + path);
        return *c;
    }
    bool enabled(const std::string& path, const std::string& kind) {
        return partOf(path, kind).enabled();
    }
    engine::Value field(const std::string& path, const std::string& kind, const std::string& f) {
        engine::Component& c = partOf(path, kind);
        return c.classInfo().field(f)->get(c);
    }
    std::string guideText() { return engine::toString(field("HelpText/Text", "label", "text")); }
    int plays(const std::string& path) { return engine::toInt(field(path, "audio", "plays")); }
    game::GameManager& gm() { return *obj("GameManager").find<game::GameManager>(); }
    void call(const std::string& op) { engine::callOperation(gm(), op); }
    void call(const std::string& op, const engine::Value& arg) {
        engine::callOperation(gm(), op, engine::OpArgs(&arg, 1));
    }
    // Markers whose component is enabled (shown on the map).
    std::vector<int> shownMarkers() {
        std::vector<int> shown;
        for (int i = 0; i < 14; ++i) {
            engine::Component* m =
                obj("Markers/Marker" + std::to_string(i)).findByClassOrKind("marker");
            if (m && m->enabled()) shown.push_back(i);
        }
        return shown;
    }
    int errors() { return capture.countLevel(engine::LogLevel::Error); }
    std::string errorText() {
        std::string out;
        for (const auto& l : capture.lines())
            if (l.level == engine::LogLevel::Error) out += l.text + "\n";
        return out;
    }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
    Journal* journal = nullptr;
};

}  // namespace directortest
