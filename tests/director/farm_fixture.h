#pragma once
// A miniature farm wired the way the director expects the real one: every object its start-up,
// objectives and capture touch, with the engine's real parts (labels, audio sources, animation
// controllers, nav agents and obstacles, colliders, cameras, the route line, minimap markers)
// and recording stand-ins for the scripts not built yet, and a test base that loads it for a stored
// mission and runs frames by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/modules.h"
#include "engine/nav/nav_agent.h"
#include "engine/persist/int_store.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/label.h"
#include "game/director/game_manager.h"
#include "game/register_game.h"
#include "kits/minimap/map_marker.h"
#include "tests/director/director_fakes.h"
#include "tests/temp_dir.h"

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
        {"horseLevelFootSets", "HorseFootSteps"},
        {"RewardAdPanel", "RewardAdPanel"},
        {"horseStartingCutScence", "HorseStartCut"},
        {"tentCutScene", "TentCut"},
        {"tractorCutScene", "TractorCut"},
        {"levelCompleteBtn", {"NextButton", "ReplayButton"}},
        {"useBtn", "UseButton"},
        {"hitBnt", "HitButton"},
        {"PasueBtn", "PausePanel"},
        {"FlameAbleFireGun", "FlameAbleFireGun"},
        {"StorageEnterCollider", "StorageEnter"},
        {"StoreRoomCollider", "StoreRoom"},
    };
}

inline std::string farmFixture(const json& overrides = json::object()) {
    json fields = directorFields();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) fields[it.key()] = it.value();
    json director = part("GameManager", fields);
    auto plain = [](const std::string& name, bool active = true) {
        return node(name, json::array(), json::array(), active);
    };
    // A fence section carries the box the hand knocks off first and the mesh that marks it as
    // the target.
    auto fence = [](const std::string& name) {
        return node(
            name,
            {part("BoxCollider", {{"enabled", false}}), part("MeshCollider", {{"enabled", false}})},
            {node("Highlight", json::array(), json::array(), false)});
    };
    // A guard dog with the parts its operations touch. The farm here has no nav mesh, so its
    // script is disabled and it never starts walking; the director reaches its operations by
    // name all the same.
    auto dog = [](const std::string& name) {
        return node(name, {part("DogAI", {{"enabled", false}}), part("NavAgent"), part("Animator"),
                           part("AudioSource", {{"enabled", false}})});
    };
    // Sounds the director plays itself; a play-on-enable source would sound at load.
    auto played = [](const std::string& clip) {
        return part("AudioSource", {{"clip", clip}, {"playOnEnable", false}});
    };
    // A fence piece the director may light up with the real pulsing outline.
    auto outlined = [](const std::string& name) {
        return node(name, {part("MeshRenderer", {{"mesh", "box"}, {"materials", {"fence"}}}),
                           part("AnimateOutline", {{"enabled", false}, {"glowMaterial", "glow"}})});
    };
    json markers = json::array();
    for (int i = 0; i < 14; ++i) markers.push_back(marker(i));
    json gm = node("GameManager", {director},
                   {node("Click", {played("click")}), node("GameOverSound", {played("lose")}),
                    node("CompleteSound", {played("win")})});
    gm["tag"] = "GameManager";
    json ground = node("Ground", {part("NavGeometry", {{"size", {40, 0.2, 40}}})});
    ground["position"] = {0, -0.1, 0};
    json objects = {
        gm,
        ground,
        node("Ads", {part("adManager")}),
        node("Analytics", {part("FireBaseHandle")}),
        node("Fences", json::array(), {fence("Fence0"), fence("Fence1"), fence("Fence2")}),
        dog("Dog0"),
        dog("Dog1"),
        node("Famer", {part("Farmer"), part("NavAgent")}),
        node("HelpText", json::array(), {node("Text", {part("Label")})}, false),
        node("SafeZone0", {part("BoxCollider", {{"trigger", true}})}),
        node("SafeZone1", {part("BoxCollider", {{"trigger", true}})}),
        plain("DogZone0", false),
        plain("Well"),
        // The pieces sound when they are activated, as the well breaks.
        node("WellParts", {part("AudioSource", {{"clip", "wood_break"}})}, json::array(), false),
        plain("Fire", false),
        plain("FireGun"),
        plain("PickUpFireGun", false),
        plain("GameOverPanel", false),
        plain("LevelCompletePanel", false),
        plain("Arrow", false),
        plain("Video", false),
        plain("GameScence"),
        node("Player", {part("PathFinder"), part("LineRenderer", {{"enabled", false}}),
                        part("Animator", {{"controller", "PudgelRun"}})}),
        plain("HandBoxer", false),
        node("CellGate",
             {part("Animator", {{"enabled", false}, {"controller", "gate"}}), played("wood_break")},
             {plain("Leaf")}),
        node("Friend0",
             {part("NavAgent"), part("Animator"), part("FriendPudgel", {{"Player", "Player"}})}),
        node("Friend1",
             {part("NavAgent"), part("Animator"), part("FriendPudgel", {{"Player", "Player"}})}),
        plain("Prison", false),
        plain("LevelBtn", false),
        node("ReviewManager", {part("iOSReviewRequest")}),
        plain("Joystick"),
        // Hanging from the rope: its agent and controller are off until it is cut free.
        node("TiedPudgel",
             {part("NavAgent", {{"enabled", false}}), part("Animator", {{"enabled", false}}),
              part("FriendPudgel", {{"Player", "Player"}})},
             json::array(), false),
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
        // The minimap panel the markers' icons go on.
        node("Map", {part("Canvas")},
             {node("Panel", {part("UiRect"), part("Image"), part("Minimap")})}),
        plain("UiCanvas"),
        node("TentProps", json::array(), {plain("Eggs", false), plain("MilkCans", false)}),
        plain("FarmerHouse"),
        plain("EnterableHouse", false),
        node("Animals", json::array(),
             {node("Cow", {part("AnimalAIController")}),
              node("Goat", {part("AnimalAIController")})}),
        node("GrowFence0", json::array(), {outlined("Piece0"), outlined("Piece1")}),
        node("GrowFence1", json::array(), {outlined("Piece0")}),
        node("DogCutCamera", {part("Animator", {{"enabled", false}})}, json::array(), false),
        plain("DogFootSteps", false),
        plain("HorseCut", false),
        plain("WarningPanel", false),
        plain("HorseFootSteps", false),
        plain("RewardAdPanel", false),
        plain("HorseStartCut", false),
        plain("TentCut", false),
        plain("TractorCut", false),
        plain("NextButton", false),
        plain("ReplayButton", false),
        plain("UseButton", false),
        // The hit button's highlight runs while its animation controller is enabled.
        node("HitButton", {part("Animator", {{"enabled", false}}), part("Image")}),
        plain("PausePanel", false),
        plain("FlameAbleFireGun", false),
        plain("StorageEnter", false),
        plain("StoreRoom", false),
    };
    return json{{"objects", objects}}.dump();
}

// The player's run and death controllers, written into the fixture's own assets folder; the
// gate's controller, the sounds, the materials and the SDK settings come from the game's assets.
constexpr const char* kPudgelRun = R"({"layers": [{"name": "Base", "entry": "run",
    "states": [{"name": "run", "clip": {"length": 1, "tracks": []}, "loop": true}]}]})";
constexpr const char* kPudgelDie = R"({"layers": [{"name": "Base", "entry": "die",
    "states": [{"name": "die", "clip": {"length": 1, "tracks": []}, "loop": false}]}]})";

inline std::filesystem::path makeFixtureAssets(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path game = BB_ASSETS_DIR;
    fs::create_directories(root / "anim");
    fs::create_directories(root / "sounds");
    std::ofstream(root / "anim" / "PudgelRun.json") << kPudgelRun;
    std::ofstream(root / "anim" / "PudgelDie.json") << kPudgelDie;
    fs::copy_file(game / "anim" / "gate.json", root / "anim" / "gate.json");
    fs::copy(game / "settings", root / "settings");
    fs::copy(game / "materials", root / "materials");
    for (const char* clip : {"click", "lose", "win", "wood_break"}) {
        const std::string file = std::string(clip) + ".wav";
        fs::copy_file(game / "sounds" / file, root / "sounds" / file);
    }
    return root;
}

class DirectorTest : public ::testing::Test {
  protected:
    DirectorTest() : engine(options()), capture(engine.log()) {
        engine::registerAllModules(engine);
        game::registerGame(engine);
        journal = &registerDirectorFakes(engine);
    }

    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        o.assetsDir = makeFixtureAssets(dir / "assets");
        o.seed = 7;
        return o;
    }

    // Loads `sceneText` with "currentMission" stored as `mission` and runs the first frame.
    void start(int mission, const std::string& sceneText = farmFixture()) {
        store().set("currentMission", mission);
        const auto report = engine::loadSceneText(engine.scene(), sceneText);
        for (const auto& p : report.problems) ADD_FAILURE() << p.where << ": " << p.what;
        // As a scene file's load does: the navigation mesh is baked here.
        engine.scene().notifyLoaded();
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
    bool active(const std::string& path) { return obj(path).activeInScene(); }

    // An engine part of the fixture, by its class.
    template <class T>
    T& partOf(const std::string& path) {
        return obj(path).get<T>();
    }
    template <class T>
    bool enabled(const std::string& path) {
        return partOf<T>(path).enabled();
    }
    bool howling(const std::string& dog) { return enabled<engine::AudioSource>(dog); }
    std::string guideText() { return partOf<engine::Label>("HelpText/Text").text(); }
    bool playing(const std::string& path) { return partOf<engine::AudioSource>(path).playing(); }

    // A script of the fixture (a stand-in), by class name.
    engine::Component& script(const std::string& path, const std::string& className) {
        engine::Component* c = obj(path).findByClassOrKind(className);
        if (!c) throw std::runtime_error("no " + className + " on " + path);
        return *c;
    }
    bool scriptEnabled(const std::string& path, const std::string& className) {
        return script(path, className).enabled();
    }
    engine::Value field(const std::string& path, const std::string& className,
                        const std::string& f) {
        engine::Component& c = script(path, className);
        return c.classInfo().field(f)->get(c);
    }
    void setField(const std::string& path, const std::string& className, const std::string& f,
                  const engine::Value& v) {
        engine::Component& c = script(path, className);
        c.classInfo().field(f)->set(c, v);
    }

    game::GameManager& gm() { return *obj("GameManager").find<game::GameManager>(); }
    void call(const std::string& op) { engine::callOperation(gm(), op); }
    void call(const std::string& op, const engine::Value& arg) {
        engine::callOperation(gm(), op, engine::OpArgs(&arg, 1));
    }
    kits::MapMarker& mapMarker(int i) {
        return partOf<kits::MapMarker>("Markers/Marker" + std::to_string(i));
    }
    // Not yet taken off the map.
    bool hasMarker(const std::string& path) {
        return !partOf<kits::MapMarker>(path).removedFromMap();
    }
    // Markers shown on the map: enabled and not removed.
    std::vector<int> shownMarkers() {
        std::vector<int> shown;
        for (int i = 0; i < 14; ++i) {
            const kits::MapMarker& m = mapMarker(i);
            if (m.enabled() && !m.removedFromMap()) shown.push_back(i);
        }
        return shown;
    }
    // Markers whose icon is on the map.
    std::vector<int> iconsOnMap() {
        std::vector<int> shown;
        for (int i = 0; i < 14; ++i) {
            if (mapMarker(i).hasIcon()) shown.push_back(i);
        }
        return shown;
    }
    void switchRoute(bool on) {
        engine::callScript(obj("Player"), "PathFinder", "SetTargets", engine::Value(on));
    }
    // Shows markers and lets them run, so they have their icons on the map.
    void showOnMap(const std::vector<int>& markers) {
        for (int i : markers) mapMarker(i).setEnabled(true);
        frame();
        for (int i : markers) ASSERT_TRUE(mapMarker(i).hasIcon()) << "marker " << i;
    }
    bool routeOn() { return engine::toBool(field("Player", "PathFinder", "isTargetIsSet")); }
    bool routeVisible() { return enabled<engine::LineRenderer>("Player"); }
    int errors() { return capture.countLevel(engine::LogLevel::Error); }
    std::string errorText() { return capture.text(engine::LogLevel::Error); }

    testsupport::TempDir dir;
    engine::Engine engine;
    engine::LogCapture capture;
    Journal* journal = nullptr;
};

}  // namespace directortest
