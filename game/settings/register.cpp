/*
 * Registers the settings service first, then adds the HUD and panel script types to the engine's
 * registry, each under its own class name.
 */
#include "game/settings/register.h"

#include "engine/core/engine.h"
#include "game/settings/hud_settings.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_panel.h"

namespace game {

void registerSettingsScripts(engine::Engine& engine) {
    registerPlayerSettings(engine);
    auto& types = engine.types();
    types.add<HudSettings>("HudSettings");
    types.add<SettingsPanel>("SettingsPanel");
    types.add<SettingControl>("SettingControl");
}

}  // namespace game
