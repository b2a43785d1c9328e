/*
 * Picks a look from the button's live, interactable and held states, then applies that look to a
 * sprite and colour the caller passes in.
 */
#include "engine/ui/button_look.h"

#include "engine/ui/button.h"

namespace engine {

void ButtonLook::reflect(ClassBuilder<ButtonLook>& b) {
    b.field("pressedSprite", &ButtonLook::pressedSprite);
    b.field("pressedTint", &ButtonLook::pressedTint);
    b.field("pressedShift", &ButtonLook::pressedShift);
    b.field("disabledSprite", &ButtonLook::disabledSprite);
    b.field("disabledTint", &ButtonLook::disabledTint);
    b.needs().component("Button").component("Image");
    b.needs().asset("pressedSprite", AssetKind::Sprite);
    b.needs().asset("disabledSprite", AssetKind::Sprite);
}

ButtonLook::State ButtonLook::stateOf(const Button* button) {
    if (!button || !button->live()) return State::Normal;
    // Tested before held(), so a button disabled under a finger shows as Disabled, not Pressed.
    if (!button->interactable) return State::Disabled;
    return button->held() ? State::Pressed : State::Normal;
}

// Both references come in holding the image's own values. Normal leaves them alone; a white image
// pressed with the default tint becomes 0.82 grey.
void ButtonLook::apply(State state, std::string& sprite, Colour& colour) const {
    if (state == State::Normal) return;
    const bool pressed = state == State::Pressed;
    const std::string& swap = pressed ? pressedSprite : disabledSprite;
    if (!swap.empty()) sprite = swap;
    colour *= pressed ? pressedTint : disabledTint;
}

}  // namespace engine
