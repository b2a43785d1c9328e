/*
 * Turns a named clip into a current picture that follows game time. `play` finds the file, gets a
 * decoder from the decoder library and opens it; `advance`, called once per frame, moves the clock
 * and has that decoder catch up. The picture getters read straight from the decoder, so they give
 * empty values until one is open.
 */
#include "engine/video/video_player.h"

#include "engine/core/assets.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/video/decoder_library.h"
#include "engine/video/video_source.h"
#include "engine/video/video_system.h"

namespace engine {
namespace {
const std::vector<std::uint8_t> kNoFrame;
}

// Both are defined here, where `VideoSource` is a complete type: the header only forward-declares
// it, and destroying the `unique_ptr` needs the full class.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::reflect(ClassBuilder<VideoPlayer>& b) {
    b.field("clip", &VideoPlayer::clip);
    b.property("playbackSpeed", &VideoPlayer::playbackSpeed, &VideoPlayer::setPlaybackSpeed);
    b.field("playOnEnable", &VideoPlayer::playOnEnable);
    b.field("endOperation", &VideoPlayer::endOperation);
    b.field("overInterface", &VideoPlayer::overInterface);
    b.readOnly("playing", &VideoPlayer::playing);
    b.readOnly("time", &VideoPlayer::time);
    b.op("Play", &VideoPlayer::play);
    b.op("Stop", &VideoPlayer::stop);
    b.needs().asset("clip", AssetKind::Video);
}

void VideoPlayer::wentLive() {
    if (auto* system = scene().system<VideoSystem>()) system->add(*this);
    if (playOnEnable) play();
}

void VideoPlayer::wentDormant() {
    // A player that goes away stops with it; it starts again from the beginning when enabled.
    playing_ = false;
    if (auto* system = scene().system<VideoSystem>()) system->remove(*this);
}

void VideoPlayer::detached() {
    if (auto* system = scene().system<VideoSystem>()) system->remove(*this);
}

void VideoPlayer::play() {
    time_ = 0.0;
    failed_ = false;
    // Set before the open is tried and left set when it fails, so the next `advance` gets past its
    // first test and reaches `finish`.
    playing_ = true;
    auto file = findAsset(engine().options().assetsDir, "video", clip, "");
    std::string why;
    std::unique_ptr<VideoSource> decoder;
    if (!file) {
        why = isPlainAssetName(clip) ? "no such file" : "not a plain file name";
    } else if (decoder = engine().service<VideoDecoderLibrary>().makeDecoder(why); decoder) {
        if (!decoder->open(*file)) why = decoder->error();
    }
    if (!why.empty()) {
        engine().log().error("video " + object().name() + ": cannot play \"" + clip + "\": " + why);
        failed_ = true;
        decoder_.reset();
        return;
    }
    decoder_ = std::move(decoder);
}

// The decoder is kept, so the last picture stays readable, and no end is raised.
void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0.0;
}

float VideoPlayer::length() const {
    return decoder_ ? static_cast<float>(decoder_->duration()) : 0.0F;
}

const std::vector<std::uint8_t>& VideoPlayer::frame() const {
    return decoder_ ? decoder_->rgba() : kNoFrame;
}
int VideoPlayer::frameWidth() const {
    return decoder_ ? decoder_->width() : 0;
}
int VideoPlayer::frameHeight() const {
    return decoder_ ? decoder_->height() : 0;
}
std::uint64_t VideoPlayer::frameNumber() const {
    return decoder_ ? decoder_->frameNumber() : 0;
}

void VideoPlayer::advance(float dt) {
    if (!playing_) return;
    if (failed_ || !decoder_) {
        finish();
        return;
    }
    time_ += static_cast<double>(dt) * speed_;
    const bool more = decoder_->advanceTo(time_);
    const double length = decoder_->duration();
    // With a known length the clock decides: a 10 s clip whose frames run out at 9.9 s holds its
    // last picture until 10. Running out of frames ends the clip only when the length is unknown
    // or the decoder reports an error.
    if ((length > 0.0 && time_ >= length) ||
        (!more && (length <= 0.0 || !decoder_->error().empty()))) {
        if (!decoder_->error().empty()) {
            engine().log().error("video " + object().name() + ": \"" + clip +
                                 "\" broke off: " + decoder_->error());
        }
        finish();
    }
}

void VideoPlayer::finish() {
    // Cleared before the handler runs, so a handler that calls `play` to loop leaves the player
    // playing.
    playing_ = false;
    if (onEnd_) guarded(*this, "end of clip", onEnd_);
    if (!endOperation.empty() && live()) sendToScripts(object(), endOperation);
}

}  // namespace engine
