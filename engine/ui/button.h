#pragma once
// A button: a touch that begins on it and lifts inside it calls `operation` on every live
// script of the `target` object that has it, with `argument` converted to the type the
// operation takes (see button_argument.h). A non-interactable button still covers what lies
// behind it but does nothing.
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
    std::string operation;
    std::string argument;
    bool interactable = true;

    // Calls the operation now, inside the error boundary; false when nothing was called.
    bool press();

    bool touchBegan(const Touch& touch, const ScreenRect& rect) override;
    void touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) override;
};

}  // namespace engine
