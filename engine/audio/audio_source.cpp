/*
 * Plays one named clip at a time on a mixer channel and times its end itself instead of asking the
 * mixer. play fetches the clip, starts a channel and joins the scene's AudioSystem, whose frame
 * stage then drives advance; stop silences the channel and leaves the system again. playing_
 * guards that state, as stop and advance do nothing without it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

void AudioSource::reflect(ClassBuilder<AudioSource>& b) {
    b.property("clip", &AudioSource::clip, &AudioSource::setClip);
    b.property("volume", &AudioSource::volume, &AudioSource::setVolume);
    b.property("loop", &AudioSource::loop, &AudioSource::setLoop);
    b.property("playOnEnable", &AudioSource::playOnEnable, &AudioSource::setPlayOnEnable);
    b.property("music", &AudioSource::music, &AudioSource::setMusic);
    b.readOnly("playing", &AudioSource::playing);
    b.op("Play", &AudioSource::play);
    b.op("Stop", &AudioSource::stop);
    b.needs().asset("clip", AssetKind::Sound);
}

AudioDevice* AudioSource::device() const {
    return engine().findService<AudioDevice>();
}

void AudioSource::setClip(std::string name) {
    if (name == clipName_) return;
    stop();
    clipName_ = std::move(name);
    // play looks a clip up only while this is null, so a kept pointer would go on sounding the old
    // name.
    current_.reset();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    if (AudioDevice* d = device(); d && playing_) d->setVolume(channel_, volume_);
}

// Frees the old channel before taking a new one, so one source never holds two. The new handle may
// be invalid when no channel is free; the source still counts as playing and is timed.
void AudioSource::startChannel(bool loopChannel) {
    AudioDevice* d = device();
    if (!d || !current_) return;
    d->stop(channel_);
    channel_ =
        d->play(*current_, loopChannel, volume_, music_ ? SoundGroup::Music : SoundGroup::Effects);
    channelLoops_ = loopChannel;
}

void AudioSource::play() {
    if (!live()) {
        engine().log().warning("audio source " + object().path() +
                               ": play on a disabled source is silent");
        return;
    }
    // A restart leaves the system here, so the add below does not enter the source twice.
    stop();
    if (clipName_.empty()) return;
    AudioDevice* d = device();
    if (!d) return;
    if (!current_) current_ = d->clip(clipName_);
    // The length is the divisor of fmod in advance, so it must be above zero.
    if (!current_ || current_->length <= 0.0F) return;
    startChannel(loop_);
    playing_ = true;
    elapsed_ = 0.0;
    if (auto* system = scene().system<AudioSystem>()) {
        system->add(*this);
        registered_ = true;
    }
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    if (AudioDevice* d = device()) d->stop(channel_);
    channel_ = {};
    if (registered_) {
        if (auto* system = scene().system<AudioSystem>()) system->remove(*this);
        registered_ = false;
    }
}

void AudioSource::advance(float dt) {
    if (!playing_ || !current_) return;
    elapsed_ += dt;
    const double length = current_->length;
    if (elapsed_ < length) return;
    if (!loop_) {
        stop();
        return;
    }
    // Keeps the overshoot: 2.5 seconds into a looping 1 second clip goes on from 0.5.
    elapsed_ = std::fmod(elapsed_, length);
    // Looping was switched on after the clip started: the mixer plays it once, so go on looping.
    if (!channelLoops_) startChannel(true);
}

void AudioSource::wentLive() {
    if (playOnEnable_) play();
}

void AudioSource::wentDormant() {
    stop();
}

void AudioSource::detached() {
    stop();
}

}  // namespace engine
