#pragma once
// The settings panel. `SettingsPanel` sits on an object that stays active and shows or hides
// the panel on its `panel` field ("OpenSettings", "CloseSettings"), so a menu button and the
// pause panel's button reach it while the panel itself is hidden. `SettingControl` sits on each
// row's slider or switch: it shows the stored value when the panel opens, saves what the
// player's finger changes at once, and writes the value beside a slider on `valueText`.
#include <cstdint>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class SettingsPanel : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<SettingsPanel>& b);

    engine::ObjectRef panel;

    void OpenSettings();
    void CloseSettings();
};

class SettingControl : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<SettingControl>& b);

    std::string setting;
    engine::ObjectRef valueText;

    void onEnable() override;
    void onFrame() override;

  private:
    void show();

    std::uint64_t seenChanges_ = 0;
};

// A slider's value as the row reads it: "80%", "1.5x", "30 fps", or the number.
std::string settingValueText(double value, const std::string& shown);

}  // namespace game
