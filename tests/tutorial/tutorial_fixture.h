#pragma once
// The director's miniature farm with the tutorial wired in: the tutorial's object with its swipe
// counter and the trigger point by the fence, the touch controls (a real camera drag pad), the
// instruction box and picture panels, the follow camera, a fence piece with the real pulsing
// outline, and the player's real hand. The director is the real one; the scripts it reaches
// that are not built yet are the director tests' recording stand-ins, and the analytics
// events land in the same journal.
#include <string>

#include "engine/core/dispatch.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/animate_outline.h"
#include "game/player/slap_controller.h"
#include "game/tutorial/totorial_camera_interaction.h"
#include "game/tutorial/totorial_manager.h"
#include "kits/character/follow_camera.h"
#include "kits/touch/touch_pad.h"
#include "tests/director/farm_fixture.h"

namespace tutorialtest {

using directortest::json;
using directortest::node;
using directortest::part;
using engine::Vec2;
using engine::Vec3;

// Where the player starts, the trigger point by the fence, and the fence piece to slap.
inline const Vec3 kStart{0, 1, -10};
inline const Vec3 kNearFence{0, 1, 15};
inline const Vec3 kFencePiece{6, 1, 15};
inline const Vec3 kHandRest{0, 1, -20};

inline json at(json o, const Vec3& p) {
    o["position"] = {p.x, p.y, p.z};
    return o;
}

inline json rect(const std::string& name, Vec2 min, Vec2 max, json components = json::array(),
                 bool active = true) {
    components.push_back(part("UiRect", {{"anchorMin", {0, 0, 0}},
                                         {"anchorMax", {0, 0, 0}},
                                         {"offsetMin", {min.x, min.y, 0}},
                                         {"offsetMax", {max.x, max.y, 0}}}));
    components.push_back(part("Image"));
    return node(name, components, json::array(), active);
}

inline json tutorialFields() {
    return {
        {"joystick", "Canvas/Stick"},
        {"touchPad", "Canvas/TouchPad"},
        {"actionBtn", "Canvas/ActionBtn"},
        {"jumpBTn", "Canvas/JumpBtn"},
        {"footStep", "FootStep"},
        {"infoPanel", {"Canvas/Info0", "Canvas/Info1", "Canvas/Info2"}},
        {"playerCamera", "PlayerCamera"},
        {"instructionTextParent", "Canvas/InstructionBox"},
        {"mainInstruction", "Canvas/MainInstruction"},
        {"GM", "GameManager"},
        {"instText", "Canvas/InstructionBox/InstText"},
        {"Fences", {"TutorialFence"}},
    };
}

// The farm fixture plus the tutorial; `overrides` replaces any of the tutorial's fields.
inline std::string tutorialFarm(const json& overrides = json::object()) {
    // The director shows and hides the canvas's stick too.
    json scene = json::parse(directortest::farmFixture({{"Joystick", "Canvas/Stick"}}));
    json& objects = scene["objects"];
    for (json& o : objects) {
        if (o["name"] == "Player") {
            o = at(o, kStart);
            o["tag"] = "Player";
            o["components"].push_back(part("CapsuleCollider"));
            o["components"].push_back(part("RigidBody", {{"kinematic", true}}));
            o["components"].push_back(part("SlapController", {{"sword", "Sword"}}));
        }
        if (o["name"] == "PlayerCamera")
            o["components"].push_back(part("FollowCamera", {{"target", "Player"}}));
    }
    json fields = tutorialFields();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) fields[it.key()] = it.value();

    json trigger =
        at(node("TriggerPoint", {part("BoxCollider", {{"size", {2, 2, 2}}, {"trigger", true}}),
                                 part("TotorialTriggerPoint")}),
           kNearFence);
    json tutorial =
        node("Tutorial", {part("TotorialManager", fields), part("TotorialCameraInteraction")},
             {trigger});
    json health = node("HealthBar", {part("Image")});
    health["tag"] = "healthBar";
    json fence = at(
        node("TutorialFence",
             {part("BoxCollider"), part("RigidBody", {{"kinematic", true}, {"useGravity", false}}),
              part("AudioSource", {{"playOnEnable", false}}),
              part("MeshRenderer", {{"mesh", "box"}, {"materials", {"fence"}}}),
              part("AnimateOutline", {{"enabled", false}, {"glowMaterial", "glow"}})},
             {node("Mark")}),
        kFencePiece);
    fence["tag"] = "fence";
    json hand =
        at(node("Hand", {part("BoxCollider", {{"size", {0.4, 0.4, 0.4}}, {"trigger", true}}),
                         part("SlapCollisionDetection", {{"Player", "Player"},
                                                         {"Gm", "GameManager"},
                                                         {"ad", "FenceSound"},
                                                         {"handAudioSource", "SlapSound"},
                                                         {"TotorialManager", "Tutorial"}})}),
           kHandRest);
    json canvas = node(
        "Canvas", {part("Canvas")},
        {rect("TouchPad", {960, 0}, {1920, 1080},
              {part("TouchPad", {{"progressKey", "tutorialTouchCounter"}, {"progressValue", 3}})}),
         rect("Stick", {100, 600}, {500, 1000}), rect("ActionBtn", {1600, 800}, {1760, 960}),
         rect("JumpBtn", {1400, 800}, {1560, 960}),
         node("MainInstruction", {part("Label", {{"text", "guide"}})}),
         node("InstructionBox", json::array(), {node("InstText", {part("Label")})}, false),
         node("Info0", json::array(), json::array(), false),
         node("Info1", json::array(), json::array(), false),
         node("Info2", json::array(), json::array(), false)});
    for (json o : {tutorial, health, fence, hand, canvas, node("FootStep"),
                   node("FenceSound", {part("AudioSource", {{"enabled", false}})}),
                   node("SlapSound", {part("AudioSource", {{"enabled", false}})})})
        objects.push_back(o);
    return scene.dump();
}

class TutorialTest : public directortest::DirectorTest {
  protected:
    void play(int mission, const json& overrides = json::object()) {
        start(mission, tutorialFarm(overrides));
    }

    game::TotorialManager& tutorial() { return partOf<game::TotorialManager>("Tutorial"); }
    game::TotorialCameraInteraction& swipes() {
        return partOf<game::TotorialCameraInteraction>("Tutorial");
    }
    std::string instruction() {
        return partOf<engine::Label>("Canvas/InstructionBox/InstText").text();
    }
    bool event(const std::string& name) { return journal->has("event " + name + " value=true"); }
    int events(const std::string& name) { return journal->count("event " + name + " value=true"); }
    int counter() { return store().get("tutorialTouchCounter"); }

    engine::Input& input() { return engine.service<engine::Input>(); }
    // One finger down at `from`, moved to `to`, lifted there: a frame for each phase.
    void drag(int id, Vec2 from, Vec2 to) {
        input().injectTouch(id, engine::TouchPhase::Began, from);
        frame();
        input().injectTouch(id, engine::TouchPhase::Moved, to);
        frame();
        input().injectTouch(id, engine::TouchPhase::Ended, to);
        frame();
    }
    // An upward swipe on the left of the screen, away from the drag pad.
    void swipe() { drag(1, {300, 700}, {300, 400}); }
    // `n` moves of one finger on the drag pad, one per frame.
    void padMoves(int id, int n) {
        input().injectTouch(id, engine::TouchPhase::Began, {1200, 500});
        frame();
        for (int i = 0; i < n; ++i) {
            input().injectTouch(id, engine::TouchPhase::Moved, {1200.0F + 2.0F * (i + 1), 500});
            frame();
        }
        input().injectTouch(id, engine::TouchPhase::Ended, {1200.0F + 2.0F * n, 500});
        frame();
    }

    void walkTo(const Vec3& p) {
        obj("Player").transform().setPosition(p);
        frame();
    }
    // The real hand meets the fence piece mid-slap, then goes back to rest.
    void slapFence() {
        obj("Player").get<game::SlapController>().slapInstance = true;
        obj("Hand").transform().setPosition(kFencePiece);
        frame();
        obj("Hand").transform().setPosition(kHandRest);
        frame();
        obj("Player").get<game::SlapController>().slapInstance = false;
    }
    void callTutorial(const std::string& op) {
        engine::callScript(obj("Tutorial"), "TotorialManager", op);
    }
};

}  // namespace tutorialtest
