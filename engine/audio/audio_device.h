#pragma once
// The audio device service: opens the SDL mixer once (on first use; SDL's "dummy" driver in
// headless runs, through the same code), loads sound clips by plain name from assets/sounds/
// (NAME.wav or NAME.ogg, kept after the first load) and plays them on mixer channels at the
// source's volume times the music or effects volume of the settings.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class ConsoleLog;
class SdlSubsystem;

struct SoundClip {
    std::string name;
    float length = 0.0F;         // seconds
    Mix_Chunk* chunk = nullptr;  // null when no device could be opened: the clip is only timed
};

enum class SoundGroup { Effects, Music };

// A clip playing on a mixer channel. The ticket tells this playing apart from a later one that
// reuses the channel after the sound has ended on its own.
struct ChannelHandle {
    int channel = -1;
    std::uint64_t ticket = 0;
    bool valid() const { return channel >= 0; }
};

class AudioDevice {
  public:
    AudioDevice(std::filesystem::path assetsDir, ConsoleLog& log, bool headless);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the device if that has not been tried yet; true when a mixer is open.
    bool open();
    bool isOpen() const { return open_; }

    // Null (after one error line per name) for a name that is not plain or has no file.
    std::shared_ptr<const SoundClip> clip(std::string_view name);

    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }
    // 0..1; channels already playing follow at once.
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);
    // Silences every channel (the window is away) without touching the volumes; channels
    // already playing follow at once.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // Starts `clip` on a free channel; an invalid handle when no channel is free or the clip
    // has no samples (the caller still times the clip).
    ChannelHandle play(const SoundClip& clip, bool loop, float volume, SoundGroup group);
    void stop(const ChannelHandle& handle);
    void setVolume(const ChannelHandle& handle, float volume);
    // Whether the mixer still plays this handle (false on the dummy driver once it has drained).
    bool channelPlaying(const ChannelHandle& handle) const;

  private:
    struct ChannelUse {
        std::uint64_t ticket = 0;
        float volume = 1.0F;
        SoundGroup group = SoundGroup::Effects;
        const Mix_Chunk* chunk = nullptr;
    };
    bool owns(const ChannelHandle& handle) const;
    void applyVolume(int channel);
    void applyVolumes();
    std::shared_ptr<SoundClip> load(const std::filesystem::path& file, std::string_view name);

    std::filesystem::path assetsDir_;
    ConsoleLog& log_;
    bool headless_;
    bool tried_ = false;
    bool open_ = false;
    bool mixerUp_ = false;
    std::unique_ptr<SdlSubsystem> subsystem_;
    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerSample_ = 0;
    float effectsVolume_ = 1.0F;
    float musicVolume_ = 1.0F;
    bool muted_ = false;
    std::uint64_t nextTicket_ = 1;
    std::vector<ChannelUse> uses_;
    // Failed names are kept too (as null) so a missing clip logs once.
    std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> clips_;
};

}  // namespace engine
