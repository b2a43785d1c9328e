/*
 * Plays sound clips through SDL_mixer and keeps them cached by name. The device opens at the
 * latest when a clip is first asked for; if that fails, clips are loaded only for their length and
 * play() returns an empty handle. Each sound started takes a channel and a fresh ticket, and later
 * calls act only while the channel still carries that ticket, so an old handle cannot touch a
 * newer sound. A channel's loudness is its own volume times its group's, worked out again when
 * either changes.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/input/sdl_subsystem.h"

namespace engine {

namespace {

constexpr int kMixChannels = 32;

}  // namespace

AudioDevice::AudioDevice(std::filesystem::path assetsDir, ConsoleLog& log, bool headless)
    : assetsDir_(std::move(assetsDir)), log_(log), headless_(headless) {}

AudioDevice::~AudioDevice() {
    // Order matters: playback stops before its chunks are freed, and chunks go before the mixer
    // and the audio subsystem are shut down.
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
        if (clip && clip->chunk) Mix_FreeChunk(clip->chunk);
    }
    clips_.clear();
    if (open_) Mix_CloseAudio();
    if (mixerUp_) Mix_Quit();
    subsystem_.reset();
}

bool AudioDevice::open() {
    if (tried_) return open_;
    // Noted before trying, so a failed start is not repeated for each clip.
    tried_ = true;
    // Headless runs stay silent and independent of the machine's sound card; an explicit
    // SDL_AUDIODRIVER still wins.
    if (headless_) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    subsystem_ = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    if (!subsystem_->ok()) {
        log_.error("audio device could not start: " + subsystem_->error());
        return false;
    }
    // Set before the device is opened, so Mix_Quit runs even if opening then fails.
    mixerUp_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log_.warning(std::string("audio: no OGG decoder, only WAV clips will load: ") +
                     Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.error(std::string("audio device could not open: ") + Mix_GetError());
        return false;
    }
    Uint16 format = 0;
    // The device may not grant what was asked, and load() needs the real format to time clips.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kMixChannels);
    uses_.assign(kMixChannels, ChannelUse{});
    open_ = true;
    return true;
}

std::shared_ptr<SoundClip> AudioDevice::load(const std::filesystem::path& file,
                                             std::string_view name) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::string(name);
    if (open_) {
        clip->chunk = Mix_LoadWAV(file.string().c_str());
        if (!clip->chunk) {
            log_.error("sound clip \"" + clip->name + "\" could not be read: " + Mix_GetError());
            return nullptr;
        }
        // The chunk is already converted to the device's format: at 44100 Hz, 2 channels and 2
        // bytes a sample, 88200 bytes last 0.5 s.
        const double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
        clip->length =
            bytesPerSecond > 0 ? static_cast<float>(clip->chunk->alen / bytesPerSecond) : 0.0F;
        return clip;
    }
    // Without a device the clip is only timed: its length comes from the WAV header.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) {
        log_.error("sound clip \"" + clip->name + "\" could not be read: " + SDL_GetError());
        return nullptr;
    }
    const double bytesPerSecond =
        static_cast<double>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    clip->length = bytesPerSecond > 0 ? static_cast<float>(bytes / bytesPerSecond) : 0.0F;
    SDL_FreeWAV(buffer);
    return clip;
}

std::shared_ptr<const SoundClip> AudioDevice::clip(std::string_view name) {
    // A failed load is cached as null, so its error is logged once and the disk is not searched
    // again.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // Has to come before load(), which chooses its way of reading by open_.
    open();
    std::shared_ptr<SoundClip> loaded;
    if (!isPlainAssetName(name)) {
        log_.error("sound clip \"" + std::string(name) + "\" refused: not a plain asset name");
    } else {
        auto file = findAsset(assetsDir_, "sounds", name, ".wav");
        if (!file) file = findAsset(assetsDir_, "sounds", name, ".ogg");
        if (file) {
            loaded = load(*file, name);
        } else {
            log_.error("sound clip \"" + std::string(name) + "\" not found in " +
                       (assetsDir_ / "sounds").string());
        }
    }
    clips_.emplace(std::string(name), loaded);
    return loaded;
}

bool AudioDevice::owns(const ChannelHandle& handle) const {
    if (!open_ || handle.channel < 0 || static_cast<size_t>(handle.channel) >= uses_.size())
        return false;
    // If channel 3 was started with ticket 7 and is reused with ticket 12, the first handle no
    // longer matches. A finished sound keeps its ticket until the channel is reused or stopped.
    return uses_[static_cast<size_t>(handle.channel)].ticket == handle.ticket;
}

void AudioDevice::applyVolume(int channel) {
    const ChannelUse& use = uses_[static_cast<size_t>(channel)];
    const float group =
        muted_ ? 0.0F : (use.group == SoundGroup::Music ? musicVolume_ : effectsVolume_);
    // Clamped after multiplying, then scaled to SDL_mixer's 0..128: a volume of 0.5 in a group at
    // 0.8 gives 51.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(use.volume * group, 0.0F, 1.0F) *
                                                     MIX_MAX_VOLUME)));
}

void AudioDevice::applyVolumes() {
    for (size_t i = 0; open_ && i < uses_.size(); ++i) {
        // Ticket 0 marks a channel with no sound started on it since setup or the last stop().
        if (uses_[i].ticket != 0) applyVolume(static_cast<int>(i));
    }
}

void AudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0F, 1.0F);
    applyVolumes();
}

void AudioDevice::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0F, 1.0F);
    applyVolumes();
}

void AudioDevice::setMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    applyVolumes();
}

ChannelHandle AudioDevice::play(const SoundClip& clip, bool loop, float volume, SoundGroup group) {
    if (!open_ || !clip.chunk) return {};
    // The first -1 takes any free channel; with none free the call fails and the caller gets an
    // empty handle.
    const int channel = Mix_PlayChannel(-1, clip.chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= uses_.size()) return {};
    ChannelHandle handle{channel, nextTicket_++};
    uses_[static_cast<size_t>(channel)] = {handle.ticket, volume, group, clip.chunk};
    // The mixer channel still has the volume of its previous sound, and applyVolume reads the
    // entry just written.
    applyVolume(channel);
    return handle;
}

void AudioDevice::stop(const ChannelHandle& handle) {
    if (!owns(handle)) return;
    Mix_HaltChannel(handle.channel);
    uses_[static_cast<size_t>(handle.channel)] = ChannelUse{};
}

void AudioDevice::setVolume(const ChannelHandle& handle, float volume) {
    if (!owns(handle)) return;
    uses_[static_cast<size_t>(handle.channel)].volume = volume;
    applyVolume(handle.channel);
}

bool AudioDevice::channelPlaying(const ChannelHandle& handle) const {
    // The ticket outlives the sound, so the mixer is asked as well.
    return owns(handle) && Mix_Playing(handle.channel) != 0 &&
           Mix_GetChunk(handle.channel) == uses_[static_cast<size_t>(handle.channel)].chunk;
}

}  // namespace engine
