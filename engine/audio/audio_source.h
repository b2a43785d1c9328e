#pragma once
// The audio source component (kind "audio"): a clip by name, a volume and a loop flag. A source
// set to play on enable starts its clip when it comes live and stops when it goes dormant, so a
// script sounds it by enabling it, and must disable it before it can sound again. "playing" is
// kept on game-independent (unscaled) time from the clip's length, so it reads the same on the
// dummy driver and on a sound card.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class Scene;

class AudioSource : public Component {
  public:
    static void reflect(ClassBuilder<AudioSource>& b);

    const std::string& clip() const { return clipName_; }
    // A new clip stops the one playing.
    void setClip(std::string name);
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }
    // Plays under the settings' music volume instead of the effects volume.
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    bool playing() const { return playing_; }
    // Starts the clip from its beginning (again, if it is playing). A disabled source stays silent.
    void play();
    void stop();

    // Moves the clip on by `dt` seconds of unscaled time (the audio system calls it).
    void advance(float dt);

  protected:
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

  private:
    AudioDevice* device() const;
    void startChannel(bool loopChannel);

    std::string clipName_;
    float volume_ = 1.0F;
    bool loop_ = false;
    bool playOnEnable_ = true;
    bool music_ = false;

    std::shared_ptr<const SoundClip> current_;
    ChannelHandle channel_;
    bool channelLoops_ = false;
    bool playing_ = false;
    double elapsed_ = 0.0;
    bool registered_ = false;
};

}  // namespace engine
