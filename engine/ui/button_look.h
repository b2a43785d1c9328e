#pragma once
// How a button's image shows its state: while a finger holds it down, and while it is not
// interactable. Each state may swap the image's sprite (empty keeps it) and multiplies the
// image's colour by a tint, so one set of grey faces serves buttons of every colour; a held
// button's label sinks with its face. It sits
// on the object with the button and its image.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Button;

class ButtonLook final : public Component {
  public:
    static void reflect(ClassBuilder<ButtonLook>& b);

    std::string pressedSprite;
    Colour pressedTint{0.82F, 0.82F, 0.82F, 1.0F};
    // How far the label sinks with the face while held, in reference pixels.
    float pressedShift = 5.0F;
    std::string disabledSprite;
    Colour disabledTint{0.55F, 0.55F, 0.55F, 0.75F};

    enum class State { Normal, Pressed, Disabled };
    // The state a live button is in; Normal without one.
    static State stateOf(const Button* button);
    // The image's sprite and colour as this state shows them.
    void apply(State state, std::string& sprite, Colour& colour) const;
};

}  // namespace engine
