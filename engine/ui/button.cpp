/*
 * Turns a finished touch into calls of a named operation on scripts. A press first picks its
 * receivers, either one script found by class across the scene or the matching scripts on a target
 * object, then converts the text argument for each and calls it. Because a call can change the
 * scene, liveness is checked again between calls and between buttons.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button_argument.h"

namespace engine {

void Button::reflect(ClassBuilder<Button>& b) {
    b.field("target", &Button::target);
    b.field("targetClass", &Button::targetClass);
    b.field("operation", &Button::operation);
    b.field("argument", &Button::argument);
    b.field("interactable", &Button::interactable);
}

// Returns whether at least one operation was called; an empty operation name calls nothing and
// gives false.
bool Button::press() {
    int called = 0;
    guarded(*this, "press", [&] {
        if (operation.empty()) return;
        // Each script converts the argument to its own operation's type; collect first, since a
        // call may add or remove components.
        std::vector<Component*> scripts;
        // A class name takes precedence, and target is then not looked at.
        if (!targetClass.empty()) {
            Component* service = scene().findScriptByClass(targetClass);
            if (!service) throw SceneError("no live " + targetClass + " in the scene");
            if (!service->classInfo().op(operation))
                throw SceneError(targetClass + " has no operation " + operation);
            scripts.push_back(service);
        } else {
            SceneObject& t = target.require("button target");
            for (const auto& c : t.components()) {
                if (c->classInfo().isScript && c->live() && c->classInfo().op(operation))
                    scripts.push_back(c.get());
            }
            if (scripts.empty()) {
                throw SceneError("no live script on " + t.path() + " has operation " + operation);
            }
        }
        for (Component* c : scripts) {
            if (!c->live()) continue;
            const OpInfo& op = *c->classInfo().op(operation);
            // Checked for each script, since two scripts may declare the same operation with
            // different argument types.
            if (op.argument != ValueType::None && argument.empty()) {
                throw SceneError("operation " + operation + " needs an argument");
            }
            std::string error;
            auto arg = convertArgument(argument, op.argument, scene(), error);
            if (!arg) throw SceneError(error);
            // An operation that takes no argument is called without one.
            if (arg->isNone()) {
                callOperation(*c, operation);
            } else {
                callOperation(*c, operation, OpArgs(&*arg, 1));
            }
            ++called;
        }
    });
    return called > 0;
}

// Refusing here leaves the touch for something else to take.
bool Button::touchBegan(const Touch& /*touch*/, const ScreenRect& /*rect*/) {
    return interactable;
}

void Button::touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) {
    // A release outside the rectangle does not click, and interactable is read again because it
    // may have changed during the touch.
    if (cancelled || !live() || !interactable || !rect.contains(touch.position)) return;
    // The touch came to this button, the first of its object's to take it; every button of the
    // object answers the click. A call may remove buttons or the object: check before each.
    const std::weak_ptr<SceneObject> holder = object().shared_from_this();
    const std::vector<Button*> buttons = object().findAll<Button>();
    for (Button* b : buttons) {
        // The lock also keeps the object alive while this button's press runs.
        const auto o = holder.lock();
        if (!o) return;
        const auto& comps = o->components();
        const bool present =
            std::any_of(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == b; });
        // Presence is tested by address first, so a button that was removed is never dereferenced.
        if (present && b->live() && b->interactable) b->press();
    }
}

}  // namespace engine
