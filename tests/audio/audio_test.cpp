// Audio sources on SDL's dummy driver: play-on-enable semantics, explicit play and stop, the
// "playing" state over the clip's length, volumes reaching the mixer, and missing clips.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/module.h"
#include "engine/core/engine.h"

namespace {

// Writes a 16-bit mono sine tone as a WAV file.
void writeTone(const std::filesystem::path& file, float seconds, int rate = 22050) {
    // The fraction is dropped: 0.5 s at 22050 gives 11025 samples, 0.01 s gives 220.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the number's bytes as they lie in memory. WAV fields are little-endian,
    // so this relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 are counted, plus
    // the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must change together with it.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double v = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned integer is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 8000)));
    }
}

// Sound files that are not what their names say: not audio at all, a tone cut off inside its
// header, and a header that promises far more samples than follow.
void writeDamagedClips(const std::filesystem::path& dir) {
    std::ofstream(dir / "not_audio.wav", std::ios::binary) << "RIFF but not a wave file";
    writeTone(dir / "cut_header.wav", 0.5F);
    // The full header is 44 bytes, so 30 ends inside the format chunk. writeTone has closed its
    // stream by now, so the cut is made on the finished file.
    std::filesystem::resize_file(dir / "cut_header.wav", 30);
    writeTone(dir / "promises_more.wav", 0.01F);
    // Opened for reading as well as writing, since opening for output alone would empty the file.
    std::fstream f(dir / "promises_more.wav", std::ios::in | std::ios::out | std::ios::binary);
    // Claims 4294967040 bytes where 440 follow, 220 samples of two bytes.
    const std::uint32_t huge = 0xFFFFFF00U;
    f.seekp(40);  // the data chunk's size
    f.write(reinterpret_cast<const char*>(&huge), 4);
}

class Audio : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0F / 60;

    static engine::EngineOptions options() {
        // Built on the first call and kept for the process, so the clips are written once and
        // shared by its tests. The process id keeps test processes running side by side out of
        // each other's files.
        static const std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() /
                     ("bb_audio_test_" + std::to_string(::getpid()));
            std::filesystem::create_directories(d / "sounds");
            writeTone(d / "sounds" / "beep.wav", 0.5F);
            writeTone(d / "sounds" / "long.wav", 3.0F);
            writeDamagedClips(d / "sounds");
            return d;
        }();
        engine::EngineOptions o;
        o.assetsDir = dir;
        return o;
    }

    // Members are initialised in the order they are declared: options() writes the clips before
    // the engine exists, and the capture needs the engine's log. The audio module is registered
    // after that, so what it logs is captured too.
    Audio() : engine(options()), capture(engine.log()) {
        engine::registerAudioModule(engine);
        object = &engine.scene().createObject("Cow");
    }

    engine::AudioSource& addSource(const std::string& clip, bool enabled = true) {
        auto& s = object->add<engine::AudioSource>();
        // Switched off before the clip is set, so that the last line is what starts the sound,
        // with its clip already in place.
        s.setEnabled(false);
        s.setClip(clip);
        s.setEnabled(enabled);
        return s;
    }
    void run(float seconds) {
        // Adds a half to round to the nearest frame; a quotient just under 18 would otherwise lose
        // one.
        const int frames = static_cast<int>(seconds / kDt + 0.5F);
        for (int i = 0; i < frames; ++i) engine.runFrame(kDt);
    }
    engine::AudioDevice& device() { return engine.service<engine::AudioDevice>(); }

    engine::Engine engine;
    engine::LogCapture capture;
    engine::SceneObject* object = nullptr;
};

TEST_F(Audio, EnablingStartsDisablingStopsAndReEnablingTheEnabledDoesNothing) {
    auto& s = addSource("beep", false);
    EXPECT_FALSE(s.playing());
    s.setEnabled(true);
    EXPECT_TRUE(s.playing());
    run(0.3F);
    s.setEnabled(true);  // already enabled: the clip is not restarted
    run(0.3F);
    // Had the second setEnabled(true) restarted the clip, only 0.3 s of its 0.5 s would be over
    // and it would still be playing.
    EXPECT_FALSE(s.playing()) << "a 0.5 s clip has ended 0.6 s after it started";
    s.setEnabled(true);
    EXPECT_FALSE(s.playing()) << "a source must be disabled before it sounds again";
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_TRUE(s.playing());
    s.setEnabled(false);
    EXPECT_FALSE(s.playing());
}

TEST_F(Audio, DeactivatingTheObjectStopsAndReactivatingPlays) {
    auto& s = addSource("long");
    ASSERT_TRUE(s.playing());
    object->setActive(false);
    EXPECT_FALSE(s.playing());
    // The source itself stayed enabled throughout; its object coming back is enough to start the
    // clip again.
    object->setActive(true);
    EXPECT_TRUE(s.playing());
}

TEST_F(Audio, ExplicitPlayStopAndLoop) {
    auto& s = addSource("beep", false);
    // Set while the source is still disabled, because enabling is the moment it matters.
    s.setPlayOnEnable(false);
    s.setEnabled(true);
    EXPECT_FALSE(s.playing()) << "not set to play on enable";
    s.play();
    EXPECT_TRUE(s.playing());
    run(0.4F);
    s.play();  // restarts from the beginning
    run(0.4F);
    // 0.8 s after the first play() but 0.4 s after the second: only a real restart keeps a 0.5 s
    // clip going.
    EXPECT_TRUE(s.playing());
    s.stop();
    EXPECT_FALSE(s.playing());
    s.setLoop(true);
    s.play();
    run(2.0F);
    EXPECT_TRUE(s.playing()) << "a looping clip goes on";
    s.setEnabled(false);
    s.play();
    EXPECT_FALSE(s.playing()) << "a disabled source stays silent";
}

TEST_F(Audio, PlayingFollowsUnscaledTime) {
    auto& s = addSource("beep");
    engine.clock().setTimeScale(0.0F);
    // At time scale 0 the game clock stands still, so an end after 0.6 s can only come from
    // unscaled time.
    run(0.6F);
    EXPECT_FALSE(s.playing()) << "sounds run on while game time is frozen";
}

TEST_F(Audio, ClipChangeStopsTheOldClip) {
    auto& s = addSource("long");
    ASSERT_TRUE(s.playing());
    s.setClip("beep");
    // The source is still enabled, yet the new clip does not start by itself: it takes the play()
    // below.
    EXPECT_FALSE(s.playing());
    s.play();
    // Longer than the 0.5 s beep and far shorter than the 3 s clip, so a length left over from the
    // old one would show.
    run(0.6F);
    EXPECT_FALSE(s.playing()) << "the new, shorter clip is the one timed";
}

TEST_F(Audio, DummyDriverPlaysOnARealChannelAtTheMixedVolume) {
    ASSERT_TRUE(device().open()) << "SDL's dummy audio driver should always open";
    auto clip = device().clip("long");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 3.0F, 0.01F);
    const engine::ChannelHandle h = device().play(*clip, false, 0.5F, engine::SoundGroup::Effects);
    ASSERT_TRUE(h.valid());
    EXPECT_TRUE(device().channelPlaying(h));
    // A volume of -1 asks SDL_mixer for the current value without changing it. Its full volume is
    // 128, so 0.5 gives 64, and the effects volume of 0.5 then halves that to 32.
    EXPECT_EQ(Mix_Volume(h.channel, -1), 64);
    device().setEffectsVolume(0.5F);
    EXPECT_EQ(Mix_Volume(h.channel, -1), 32) << "settings volume applies to playing channels";
    device().setMusicVolume(0.0F);
    EXPECT_EQ(Mix_Volume(h.channel, -1), 32) << "effects do not follow the music volume";
    device().stop(h);
    EXPECT_FALSE(device().channelPlaying(h));
}

TEST_F(Audio, MutingSilencesPlayingChannelsAndGivesTheirVolumesBack) {
    ASSERT_TRUE(device().open());
    auto clip = device().clip("long");
    ASSERT_NE(clip, nullptr);
    device().setMusicVolume(0.5F);
    const engine::ChannelHandle music = device().play(*clip, true, 1.0F, engine::SoundGroup::Music);
    const engine::ChannelHandle effect =
        device().play(*clip, false, 0.5F, engine::SoundGroup::Effects);
    ASSERT_TRUE(music.valid() && effect.valid());
    device().setMuted(true);
    EXPECT_EQ(Mix_Volume(music.channel, -1), 0);
    EXPECT_EQ(Mix_Volume(effect.channel, -1), 0);
    const engine::ChannelHandle later =
        device().play(*clip, false, 1.0F, engine::SoundGroup::Effects);
    ASSERT_TRUE(later.valid());
    EXPECT_EQ(Mix_Volume(later.channel, -1), 0) << "a sound started while muted is silent too";
    device().setMuted(false);
    // The music is at 64 through its group's volume, 1.0 x 0.5 x 128, the effect through its own
    // 0.5. The later sound was started at 1.0 and gets the full 128, though it has never been
    // heard at it.
    EXPECT_EQ(Mix_Volume(music.channel, -1), 64);
    EXPECT_EQ(Mix_Volume(effect.channel, -1), 64);
    EXPECT_EQ(Mix_Volume(later.channel, -1), 128);
    // Muting leaves the stored setting alone; otherwise there would be nothing to return to.
    EXPECT_FLOAT_EQ(device().musicVolume(), 0.5F);
    for (const auto& h : {music, effect, later}) device().stop(h);
}

TEST_F(Audio, MissingClipLogsOneErrorAndStaysSilent) {
    auto& s = addSource("no_such_sound");
    EXPECT_FALSE(s.playing());
    s.setEnabled(false);
    s.setEnabled(true);
    run(0.1F);
    // The clip was asked for twice, once in addSource and once on re-enabling. Counted before the
    // next lookup, which logs a refusal of its own.
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(device().clip("../sounds/beep"), nullptr);
    EXPECT_TRUE(capture.contains("sound clip \"../sounds/beep\" refused: not a plain asset name"));
}

TEST_F(Audio, DamagedClipsAreRefusedOnceOrPlayOnlyWhatIsThere) {
    const struct {
        const char* clip;
        int errors;  // a clip SDL cannot read is one error line, however often it is asked for
    } cases[] = {{"not_audio", 1}, {"cut_header", 1}, {"promises_more", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // Cleared for each row, so that errors from the clip before are not counted again.
        capture.clear();
        auto& s = addSource(c.clip);
        s.setEnabled(false);
        s.setEnabled(true);
        run(0.2F);
        // Going by the size in its header, "promises_more" would last about 27 hours; the source
        // has to time the samples actually read.
        EXPECT_FALSE(s.playing()) << "no more than the 0.01 s of samples that are there";
        EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), c.errors)
            << capture.text(engine::LogLevel::Error);
    }
}

TEST_F(Audio, FindsSourcesOnActiveObjectsEnabledOrNot) {
    auto& on = addSource("beep");
    auto& off = addSource("beep", false);
    auto& hidden = engine.scene().createObject("Hidden");
    hidden.add<engine::AudioSource>();
    hidden.setActive(false);
    const auto found = engine::findAudioSources(engine.scene());
    // The comparison is ordered: sources are expected in the order they were added.
    EXPECT_EQ(found, (std::vector<engine::AudioSource*>{&on, &off}));
    for (auto* s : found) s->setVolume(0.0F);  // a mute reaches every source
    EXPECT_FLOAT_EQ(off.volume(), 0.0F);
}

}  // namespace
