#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    if (walking_) {
        *it = nullptr;
    } else {
        sources_.erase(it);
    }
}

size_t AudioSystem::playingCount() const {
    return static_cast<size_t>(std::count_if(sources_.begin(), sources_.end(),
                                             [](const AudioSource* s) { return s != nullptr; }));
}

void AudioSystem::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Late) return;
    walking_ = true;
    const size_t count = sources_.size();
    for (size_t i = 0; i < count; ++i) {
        if (AudioSource* s = sources_[i]) s->advance(time.unscaledDt);
    }
    walking_ = false;
    std::erase(sources_, nullptr);
}

std::vector<AudioSource*> findAudioSources(const Scene& scene) {
    std::vector<AudioSource*> out;
    scene.visit([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (AudioSource* s : o.findAll<AudioSource>()) out.push_back(s);
    });
    return out;
}

}  // namespace engine
