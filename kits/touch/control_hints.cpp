/*
 * Rewrites button captions when the player changes input device. onStart walks the object tree
 * once and stores each labelled button with its plain caption; onFrame works out the device in use
 * and, on a change, rebuilds each label from that stored caption, so hints do not pile up.
 */
#include "kits/touch/control_hints.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "kits/touch/control_button.h"

namespace kits {

namespace {

// "a" -> "A", "start" -> "Start": how a pad's buttons are printed on it.
std::string padName(std::string name) {
    // toupper needs a value in the unsigned char range; a plain char may be negative.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace

std::string hintedCaption(const std::string& caption, const std::string& key,
                          const std::string& padButton, HintDevice device) {
    if (device == HintDevice::Keyboard && !key.empty()) return caption + "\n" + key;
    if (device == HintDevice::Gamepad && !padButton.empty())
        return caption + "\n" + padName(padButton);
    return caption;
}

void ControlHints::reflect(engine::ClassBuilder<ControlHints>& /*b*/) {}

void ControlHints::collect(engine::SceneObject& o) {
    const auto* button = o.find<ControlButton>();
    auto* label = o.find<engine::Label>();
    // Only a label on the button's own object counts, and the text read here is what a touch later
    // restores.
    if (button && label) buttons_.push_back({label, button, label->text()});
    for (const auto& child : o.children()) collect(*child);
}

void ControlHints::onStart() {
    collect(object());
}

void ControlHints::onFrame() {
    const engine::Input* in = engine().findService<engine::Input>();
    if (!in) return;
    // The gamepad wins if both report being in use.
    const HintDevice device = in->gamepadInUse()    ? HintDevice::Gamepad
                              : in->keyboardInUse() ? HintDevice::Keyboard
                                                    : HintDevice::Touch;
    if (device == shown_) return;
    shown_ = device;
    for (const Hinted& h : buttons_)
        h.label->setText(hintedCaption(h.caption, h.button->key, h.button->padButton, device));
}

}  // namespace kits
