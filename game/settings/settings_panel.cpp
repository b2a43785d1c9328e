/*
 * Opens and closes the settings panel and links each row's slider or toggle to its stored setting.
 * When a row is enabled, the stored value goes into the widget; after that, onFrame watches the
 * widget's count of player changes and saves when it moves. Both paths end in show, which writes
 * the text from the settings service rather than from the widget, so a value that was fitted on
 * saving reads as it was stored.
 */
#include "game/settings/settings_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/settings/player_settings.h"

namespace game {

void SettingsPanel::reflect(engine::ClassBuilder<SettingsPanel>& b) {
    b.field("panel", &SettingsPanel::panel);
    b.op("OpenSettings", &SettingsPanel::OpenSettings);
    b.op("CloseSettings", &SettingsPanel::CloseSettings);
    b.needs().field("panel").exists();
}

void SettingsPanel::OpenSettings() {
    panel.require("settings panel").setActive(true);
}

void SettingsPanel::CloseSettings() {
    panel.require("settings panel").setActive(false);
}

void SettingControl::reflect(engine::ClassBuilder<SettingControl>& b) {
    b.field("setting", &SettingControl::setting);
    b.field("valueText", &SettingControl::valueText);
    b.needs().field("valueText").component("Label");
}

// Rounds before converting to int because a cast alone cuts downwards: 0.29 * 100 comes out just
// under 29 and would read "28%". With "times", 1.5 reads "1.50x"; an unrecognised kind falls
// through to the plain number.
std::string settingValueText(double value, const std::string& shown) {
    char text[32];
    if (shown == "percent") {
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(value * 100.0)));
    } else if (shown == "times") {
        std::snprintf(text, sizeof text, "%.2fx", value);
    } else if (shown == "fps") {
        std::snprintf(text, sizeof text, "%d fps", static_cast<int>(std::lround(value)));
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

void SettingControl::onEnable() {
    // The stored value may have changed while the panel was shut (another scene's panel).
    const double v = playerSettings(engine()).value(setting);
    if (auto* slider = object().find<engine::Slider>()) {
        slider->setValue(static_cast<float>(v));
        // Read after setValue, so whatever the count is by then becomes the baseline and filling
        // in the stored value is not saved back as the player's choice.
        seenChanges_ = slider->playerChanges();
    } else {
        auto& toggle = object().get<engine::Toggle>();
        toggle.setOn(v >= 0.5);
        seenChanges_ = toggle.playerChanges();
    }
    show();
}

void SettingControl::onFrame() {
    PlayerSettings& settings = playerSettings(engine());
    if (auto* slider = object().find<engine::Slider>()) {
        // Comparing counts rather than values avoids a save on frames without a change, and needs
        // no comparison between the slider's float and the stored double.
        if (slider->playerChanges() == seenChanges_) return;
        seenChanges_ = slider->playerChanges();
        settings.set(setting, slider->value());
    } else {
        auto& toggle = object().get<engine::Toggle>();
        if (toggle.playerChanges() == seenChanges_) return;
        seenChanges_ = toggle.playerChanges();
        settings.set(setting, toggle.on() ? 1.0 : 0.0);
    }
    show();
}

// The text is optional, so a row without one still loads and saves. A switch reads "On" or "Off"
// whatever its shown kind says.
void SettingControl::show() {
    auto* text = valueText.get();
    if (!text) return;
    const PlayerSettings& settings = playerSettings(engine());
    const SettingInfo* info = settings.info(setting);
    if (!info) return;
    text->get<engine::Label>().setText(
        info->isSwitch ? (settings.on(setting) ? "On" : "Off")
                       : settingValueText(settings.value(setting), info->shown));
}

}  // namespace game
