#pragma once
// The director's miniature farm with its cut scenes built in: the horse mission's two flight
// cameras on their waypoints, each with an animation whose key frames arm its flights; the dog
// mission's cut-scene camera with its relay; the tent and tractor cut scenes with theirs; a
// follow camera on the player's camera and the joystick inside the touch-controls panel. The
// director, the engine parts and the cut-scene scripts are the real ones.
#include <fstream>
#include <string>

#include "engine/input/input.h"
#include "game/cutscenes/horse_cut_scence.h"
#include "game/cutscenes/itween_camera_movment.h"
#include "kits/character/follow_camera.h"
#include "tests/director/farm_fixture.h"

namespace cutscenetest {

using directortest::json;
using directortest::node;
using directortest::part;

// A controller with one clip that calls `op` at `at` seconds, once.
inline std::string eventClip(const std::string& op, float at) {
    json clip = {{"length", 1.0},
                 {"tracks", json::array()},
                 {"events", json::array({{{"t", at}, {"op", op}}})}};
    json state = {{"name", "fly"}, {"clip", clip}, {"loop", false}};
    json layer = {{"name", "Base"}, {"entry", "fly"}, {"states", json::array({state})}};
    return json{{"layers", json::array({layer})}}.dump();
}

inline json at(json object, const engine::Vec3& p, const engine::Vec3& euler = {0, 0, 0}) {
    object["position"] = {p.x, p.y, p.z};
    object["rotation"] = {euler.x, euler.y, euler.z};
    return object;
}

inline json flightCamera(const std::string& name, int id, const std::string& controller,
                         bool animating) {
    json fields = {
        {"waypoints", {"Way0", "Way1", "Way2"}}, {"Gm", "GameManager"}, {"cutScenceId", id}};
    json cam = node(name,
                    {part("HorseCutScence", fields),
                     part("Animator", {{"enabled", animating}, {"controller", controller}})},
                    json::array(), false);
    return at(cam, {0, 20, -5});
}

// The farm's text with the cut-scene pieces in place of the director fixture's plain objects.
inline std::string cutSceneFarm() {
    json scene = json::parse(directortest::farmFixture({{"Joystick", "Controls/Joystick"}}));
    json& objects = scene["objects"];
    auto replace = [&](const std::string& name, json with) {
        for (auto& o : objects) {
            if (o["name"] == name) {
                o = std::move(with);
                return;
            }
        }
        throw std::logic_error("no " + name + " in the farm fixture");
    };
    // The opening flight's camera animates as soon as the director switches it on; the
    // horse-hit camera waits for the director to start its animation.
    replace("HorseStartCut", flightCamera("HorseStartCut", 2, "horse_opening", true));
    replace("HorseCut", flightCamera("HorseCut", 1, "horse_hit", false));
    replace("Joystick", node("Controls", json::array(), {node("Joystick")}));
    json camera =
        node("PlayerCamera",
             {part("Camera"),
              part("FollowCamera", {{"target", "Player"}, {"yaw", 10.0}, {"pitch", 20.0}})});
    replace("PlayerCamera", at(camera, {4, 5, 6}));
    replace("DogCutCamera", node("DogCutCamera",
                                 {part("Animator", {{"enabled", false}}),
                                  part("DogScenceEvnts", {{"playerCamera", "PlayerCamera"},
                                                          {"joyStick", "Controls/Joystick"}})},
                                 json::array(), false));
    replace("TentCut",
            node("TentCut", {part("TentMisisonCutScene", {{"GameManager", "GameManager"}})},
                 json::array(), false));
    replace("TractorCut",
            node("TractorCut", {part("TractorLevelCutSence", {{"GameManager", "GameManager"}})},
                 json::array(), false));
    objects.push_back(at(node("Way0"), {0, 2, 0}, {0, 0, 0}));
    objects.push_back(at(node("Way1"), {10, 2, 0}, {0, 90, 0}));
    objects.push_back(at(node("Way2"), {10, 2, 10}, {0, 180, 0}));
    // A camera with no end action, for the flight on its own.
    json flyer = node(
        "Flyer",
        {part("HorseCutScence", {{"waypoints", {"Way0", "Way1", "Way2"}}, {"cutScenceId", 0}})});
    objects.push_back(at(flyer, {0, 20, -5}));
    // The stepped camera path and the object it moves.
    objects.push_back(at(node("Mover"), {0, 0, 0}));
    json stepper = node(
        "Stepper",
        {part("ItweenCameraMovment",
              {{"waypoints", {"Way0", "Way1", "Way2"}}, {"m_speed", 20.0}, {"player1", "Mover"}})});
    objects.push_back(at(stepper, {5, 5, 5}));
    return scene.dump();
}

class CutSceneFarm : public directortest::DirectorTest {
  protected:
    CutSceneFarm() {
        const auto anim = dir / "assets" / "anim";
        // The opening flies from the first waypoint to the second; the horse-hit scene flies
        // back to the first.
        std::ofstream(anim / "horse_opening.json") << eventClip("SetTarget", 0.2F);
        std::ofstream(anim / "horse_hit.json") << eventClip("SwitchBackToPlayer", 0.2F);
    }

    void startFarm(int mission) { start(mission, cutSceneFarm()); }

    game::HorseCutScence& flight(const std::string& path) {
        return partOf<game::HorseCutScence>(path);
    }
    // An animation event or a delayed call on a cut-scene script, by name.
    void send(const std::string& path, const std::string& op) {
        ASSERT_EQ(engine::sendToScripts(obj(path), op), 1) << op << " on " << path;
    }
    engine::Vec3 position(const std::string& path) { return obj(path).transform().position(); }
    kits::FollowCamera& followCamera() { return partOf<kits::FollowCamera>("PlayerCamera"); }
    // Runs frames until the flight on `path` is under way; false when it never starts.
    bool untilFlying(const std::string& path, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (flight(path).isCutScenceStart) return true;
            frame();
        }
        return flight(path).isCutScenceStart;
    }
    void pressKey(const std::string& key) {
        auto& input = engine.service<engine::Input>();
        input.injectKey(key, true);
        frame();
        input.injectKey(key, false);
        frame();
    }
};

}  // namespace cutscenetest
