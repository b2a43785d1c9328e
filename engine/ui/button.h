#pragma once
// A button: a touch that begins on it and lifts inside it calls `operation` on every live
// script of the `target` object that has it, with `argument` converted to the type the
// operation takes (see button_argument.h). With `targetClass` set, it calls the first live
// script of that class in the scene instead: a service that outlives the scene it was placed
// in, which a reference in the scene file cannot name. An object with several buttons calls
// each, in order, for one click (a click with several listeners). A non-interactable button
// still covers what lies behind it but does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/touch_receiver.h"

namespace engine {

class Button : public Component, public TouchReceiver {
  public:
    static void reflect(ClassBuilder<Button>& b);

    ObjectRef target;
    std::string targetClass;
    std::string operation;
    std::string argument;
    bool interactable = true;

    // Calls the operation now, inside the error boundary; false when nothing was called.
    bool press();

    bool touchBegan(const Touch& touch, const ScreenRect& rect) override;
    void touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) override;
};

}  // namespace engine
