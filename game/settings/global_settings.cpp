#include "game/settings/global_settings.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "game/settings/player_settings.h"
#include "sdk/analytics/analytics.h"

namespace game {

void GlobalSettingsSystem::frameStage(engine::FrameStage stage, const engine::FrameTime& /*time*/) {
    if (stage != engine::FrameStage::Input) return;
    if (applied_ == settings_.version()) return;
    apply();
}

void GlobalSettingsSystem::apply() {
    applied_ = settings_.version();
    if (settings_.infos().empty()) return;
    if (auto* audio = engine_.findService<engine::AudioDevice>()) {
        audio->setMusicVolume(static_cast<float>(settings_.value("musicVolume")));
        audio->setEffectsVolume(static_cast<float>(settings_.value("effectsVolume")));
    }
    if (auto* analytics = engine_.findService<sdk::analytics::Analytics>();
        analytics && settings_.chosen("analyticsSharing")) {
        analytics->setSharingAllowed(settings_.on("analyticsSharing"));
    }
}

}  // namespace game
