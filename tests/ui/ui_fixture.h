/*
 * Lets UI tests build a small scene, act on it and see what came of it. The constructor registers
 * the modules and the script type before it creates the objects that use them. A test then adds
 * rectangles or buttons, injects touches and runs frames, because input and layout are taken up by
 * a frame and not by the call that sets them. Results are read from the UI system or from the
 * strings the receiver has collected.
 */
#pragma once
// A headless engine with input and UI, a 1920 x 1080 canvas, and a script that records the
// operations buttons call on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/input/input.h"
#include "engine/input/module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class Receiver : public engine::Script {
  public:
    // One entry for each operation, in the order they ran, with the argument as text, so a test
    // can compare both the order and the converted values.
    std::vector<std::string> calls;

    // Makes the methods callable by name; the strings here are the ones a button's `operation` has
    // to use.
    static void reflect(engine::ClassBuilder<Receiver>& b) {
        b.op("Ping", &Receiver::Ping);
        b.op("Take", &Receiver::Take);
        b.op("Scale", &Receiver::Scale);
        b.op("Flag", &Receiver::Flag);
        b.op("Name", &Receiver::Name);
        b.op("Show", &Receiver::Show);
    }
    void Ping() { calls.push_back("Ping"); }
    void Take(int v) { calls.push_back("Take " + std::to_string(v)); }
    // std::to_string writes six decimals, so 0.5 is recorded as "Scale 0.500000".
    void Scale(float v) { calls.push_back("Scale " + std::to_string(v)); }
    void Flag(bool v) { calls.push_back(std::string("Flag ") + (v ? "true" : "false")); }
    void Name(std::string v) { calls.push_back("Name " + v); }
    void Show(engine::SceneObject* o) {
        calls.push_back("Show " + (o ? o->name() : std::string("null")));
    }
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        engine::registerInputModule(engine);
        engine::registerUiModule(engine);
        engine.types().add<Receiver>("Receiver");
        canvasObject = &scene().createObject("Canvas");
        canvasObject->add<engine::Canvas>();
        targetObject = &scene().createObject("Target");
        receiver = &targetObject->add<Receiver>();
    }

    engine::Scene& scene() { return engine.scene(); }
    engine::Input& input() { return engine.service<engine::Input>(); }
    // The pointer is dereferenced unchecked, which relies on the constructor having registered the
    // UI module.
    engine::UiSystem& ui() { return *scene().system<engine::UiSystem>(); }

    // A rectangle pinned by its top-left corner at (x, y) of the reference screen.
    engine::SceneObject& box(const std::string& name, float x, float y, float w, float h,
                             engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent ? parent : canvasObject);
        auto& r = o.add<engine::UiRect>();
        // With both anchors at 0 the offsets count from the parent's top-left corner, so a box at
        // (10, 20) inside one at (100, 100) appears at (110, 120).
        r.setAnchors(engine::Vec3{0.0F}, engine::Vec3{0.0F});
        r.setOffsets(engine::Vec3{x, y, 0.0F}, engine::Vec3{x + w, y + h, 0.0F});
        return o;
    }

    engine::SceneObject& button(const std::string& name, float x, float y, float w, float h,
                                const std::string& op = "Ping", const std::string& arg = {},
                                engine::SceneObject* parent = nullptr) {
        auto& o = box(name, x, y, w, h, parent);
        o.add<engine::Image>();
        auto& b = o.add<engine::Button>();
        b.target = targetObject;
        b.operation = op;
        b.argument = arg;
        return o;
    }

    // Only queues the touch: both phases are injected with no frame between them, so the caller
    // must run a frame before checking the effect.
    void tap(engine::Vec2 at, int id = 1) {
        input().injectTouch(id, engine::TouchPhase::Began, at);
        input().injectTouch(id, engine::TouchPhase::Ended, at);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60);
    }

    engine::Engine engine;
    // Must stay declared after `engine`: it is built from the engine's log, and members are
    // destroyed in reverse order, so it goes away first.
    engine::LogCapture capture{engine.log()};
    engine::SceneObject* canvasObject = nullptr;
    engine::SceneObject* targetObject = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace uitest
