/*
 * Moves the registered audio sources on in the Late stage, and can list a scene's sources whether
 * they play or not.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSystem::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Late) return;
    // A source whose clip ends here removes itself from sources_ during this walk, through stop.
    sources_.forEach([&](AudioSource& item) { item.advance(time.unscaledDt); });
}

std::vector<AudioSource*> findAudioSources(const Scene& scene) {
    std::vector<AudioSource*> out;
    scene.visit([&](SceneObject& o) {
        if (!o.activeInScene()) return;
        for (AudioSource* s : o.findAll<AudioSource>()) out.push_back(s);
    });
    return out;
}

}  // namespace engine
