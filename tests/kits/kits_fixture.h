#pragma once
// A headless engine with every module and the gameplay kits, a fresh data folder for the
// persisted store, and builders for the small scenes the kit tests need: a UI canvas with
// controls, a floor, and a character with a stick, buttons and a follow camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/modules.h"
#include "engine/persist/int_store.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "kits/character/character_controller.h"
#include "kits/character/follow_camera.h"
#include "kits/character/melee_hit_box.h"
#include "kits/character/register.h"
#include "kits/minimap/register.h"
#include "kits/touch/control_button.h"
#include "kits/touch/joystick.h"
#include "kits/touch/register.h"
#include "kits/touch/touch_pad.h"
#include "kits/tween/tween.h"
#include "tests/temp_dir.h"

namespace kitstest {

using engine::Vec2;
using engine::Vec3;

inline engine::EngineOptions optionsIn(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    return o;
}

class KitsTest : public ::testing::Test {
  protected:
    KitsTest() {
        engine::registerAllModules(engine);
        kits::registerTouchKit(engine);
        kits::registerCharacterKit(engine);
        kits::registerMinimapKit(engine);
        kits::registerTweenKit(engine);
    }

    engine::Scene& scene() { return engine.scene(); }
    engine::Input& input() { return engine.service<engine::Input>(); }
    engine::IntStore& store() { return engine.service<engine::IntStore>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }

    engine::SceneObject& canvas() {
        if (!canvas_) {
            canvas_ = &scene().createObject("Canvas");
            canvas_->add<engine::Canvas>();
        }
        return *canvas_;
    }
    // A rectangle of the 1920 x 1080 reference screen, top-left corner at (x, y).
    engine::SceneObject& box(const std::string& name, float x, float y, float w, float h,
                             engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent ? parent : &canvas());
        auto& r = o.add<engine::UiRect>();
        r.setAnchors(Vec3{0.0F}, Vec3{0.0F});
        r.setOffsets(Vec3{x, y, 0.0F}, Vec3{x + w, y + h, 0.0F});
        o.add<engine::Image>();
        return o;
    }
    // The stick's area is 400 x 400 at (100, 600): its centre is (300, 800).
    kits::Joystick& joystick() {
        auto& o = box("Joystick", 100, 600, 400, 400);
        return o.add<kits::Joystick>();
    }
    kits::ControlButton& button(const std::string& name, float x, float y,
                                const std::string& key = {}) {
        auto& b = box(name, x, y, 160, 160).add<kits::ControlButton>();
        b.key = key;
        return b;
    }

    engine::SceneObject& ground() {
        auto& g = scene().createObject("Ground");
        g.transform().setPosition({0, -0.5F, 0});
        g.add<engine::BoxCollider>().setSize({200, 1, 200});
        return g;
    }
    // A character standing at `at` with a capsule, a dynamic body and a controller.
    kits::CharacterController& character(const Vec3& at = {0, 0, 0}) {
        auto& c = scene().createObject("Player");
        c.setTag("Player");
        c.transform().setPosition(at);
        auto& capsule = c.add<engine::CapsuleCollider>();
        capsule.setRadius(0.35F);
        capsule.setHeight(1.8F);
        capsule.setCentre({0, 0.9F, 0});
        c.add<engine::RigidBody>().setMass(70.0F);
        return c.add<kits::CharacterController>();
    }
    kits::FollowCamera& followCamera(engine::SceneObject& target) {
        auto& cam = scene().createObject("Camera");
        auto& f = cam.add<kits::FollowCamera>();
        f.target = &target;
        return f;
    }

    // Holds a finger on the stick pushed by `push` (fractions of the ring's radius, y up).
    void holdStick(int id, Vec2 push) {
        const Vec2 centre{300, 800};
        input().injectTouch(id, engine::TouchPhase::Began, centre);
        input().injectTouch(id, engine::TouchPhase::Moved, centre + Vec2{push.x, -push.y} * 200.0F);
    }

    testsupport::TempDir dir{"bb-kits"};
    engine::Engine engine{optionsIn(dir.path())};
    engine::LogCapture capture{engine.log()};

  private:
    engine::SceneObject* canvas_ = nullptr;
};

}  // namespace kitstest
