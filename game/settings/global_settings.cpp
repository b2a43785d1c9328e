/*
 * Pushes changed player settings to the audio device and the analytics SDK, comparing version
 * numbers to skip frames where nothing changed.
 */
#include "game/settings/global_settings.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "game/settings/player_settings.h"
#include "sdk/analytics/analytics.h"

namespace game {

void GlobalSettingsSystem::frameStage(engine::FrameStage stage, const engine::FrameTime& /*time*/) {
    if (stage != engine::FrameStage::Input) return;
    // The empty optional equals no version, so the first Input stage applies the settings even if
    // nothing was edited.
    if (applied_ == settings_.version()) return;
    apply();
}

void GlobalSettingsSystem::apply() {
    // Recorded here and not in frameStage, so a direct call to apply also spares the next frame a
    // repeat.
    applied_ = settings_.version();
    // A table without one of these (an edited asset) leaves that part as the engine has it.
    if (auto* audio = engine_.findService<engine::AudioDevice>()) {
        if (settings_.info("musicVolume"))
            audio->setMusicVolume(static_cast<float>(settings_.value("musicVolume")));
        if (settings_.info("effectsVolume"))
            audio->setEffectsVolume(static_cast<float>(settings_.value("effectsVolume")));
    }
    if (auto* analytics = engine_.findService<sdk::analytics::Analytics>();
        analytics && settings_.info("analyticsSharing") && settings_.chosen("analyticsSharing")) {
        analytics->setSharingAllowed(settings_.on("analyticsSharing"));
    }
}

}  // namespace game
