#include "engine/ui/button.h"

#include <vector>

#include "engine/core/dispatch.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button_argument.h"

namespace engine {

void Button::reflect(ClassBuilder<Button>& b) {
    b.field("target", &Button::target);
    b.field("operation", &Button::operation);
    b.field("argument", &Button::argument);
    b.field("interactable", &Button::interactable);
}

bool Button::press() {
    int called = 0;
    guarded(*this, "press", [&] {
        if (operation.empty()) return;
        SceneObject& t = target.require("button target");
        // Each script converts the argument to its own operation's type; collect first, since a
        // call may add or remove components.
        std::vector<Component*> scripts;
        for (const auto& c : t.components()) {
            if (c->classInfo().isScript && c->live() && c->classInfo().op(operation))
                scripts.push_back(c.get());
        }
        if (scripts.empty()) {
            throw SceneError("no live script on " + t.path() + " has operation " + operation);
        }
        for (Component* c : scripts) {
            if (!c->live()) continue;
            const OpInfo& op = *c->classInfo().op(operation);
            if (op.argument != ValueType::None && argument.empty()) {
                throw SceneError("operation " + operation + " needs an argument");
            }
            std::string error;
            auto arg = convertArgument(argument, op.argument, scene(), error);
            if (!arg) throw SceneError(error);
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

bool Button::touchBegan(const Touch& /*touch*/, const ScreenRect& /*rect*/) {
    return interactable;
}

void Button::touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) {
    if (cancelled || !live() || !interactable || !rect.contains(touch.position)) return;
    press();
}

}  // namespace engine
