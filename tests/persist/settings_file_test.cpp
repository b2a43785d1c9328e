// The settings file: values come back in the next run, survive a kill right after a change, and
// a damaged file gives an empty set (the defaults) with one warning, the old file kept aside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/persist/settings_file.h"
#include "tests/temp_dir.h"

namespace engine {
namespace {

using testsupport::TempDir;

TEST(SettingsFile, ValuesComeBackInTheNextRun) {
    TempDir dir;
    const auto file = settingsFile(dir.path());
    {
        ConsoleLog log;
        SettingsFile settings(file, log);
        EXPECT_FALSE(settings.value("musicVolume"));
        settings.set("musicVolume", 0.25);
        settings.set("leftHanded", 1);
        // A repeated key must replace its earlier value, so the next run reads 0.5 and not 0.25.
        settings.set("musicVolume", 0.5);
    }
    ConsoleLog log;
    LogCapture capture(log);
    SettingsFile next(file, log);
    EXPECT_EQ(next.value("musicVolume"), 0.5);
    // The whole number 1 was stored and is read back as 1.0.
    EXPECT_EQ(next.value("leftHanded"), 1.0);
    EXPECT_FALSE(next.value("stickSize"));
    EXPECT_EQ(capture.countLevel(LogLevel::Warning), 0);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "no temporary left behind";
}

TEST(SettingsFile, VersionMovesOnlyWithAChange) {
    TempDir dir;
    ConsoleLog log;
    SettingsFile settings(settingsFile(dir.path()), log);
    // Only the difference from this starting value is checked, so the first version number itself
    // is free to be anything.
    const auto start = settings.version();
    settings.set("textSize", 1.2);
    EXPECT_EQ(settings.version(), start + 1);
    settings.set("textSize", 1.2);
    EXPECT_EQ(settings.version(), start + 1) << "the same value again is no change";
}

TEST(SettingsFile, AChangeSurvivesAKillRightAfterIt) {
    TempDir dir;
    const auto file = settingsFile(dir.path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ConsoleLog log;
        SettingsFile settings(file, log);
        // SIGKILL runs no destructors and flushes no buffers, so the value can be there for the
        // parent only if set() had handed it to the system before it returned.
        settings.set("stickSize", 1.4);
        ::kill(::getpid(), SIGKILL);
        _exit(0);  // never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checking the signal proves that the child got as far as the kill and did not exit or crash
    // earlier.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ConsoleLog log;
    SettingsFile next(file, log);
    EXPECT_EQ(next.value("stickSize"), 1.4);
}

struct DamagedCase {
    const char* name;
    const char* bytes;
};

// The cases fail at different depths: text that is not JSON, JSON that stops halfway, a valid
// array where an object is needed, and a valid object whose value is not a number. CutShort holds
// a complete musicVolume pair before the break, yet nothing may be salvaged from it.
const DamagedCase kDamaged[] = {
    {"NotJson", "musicVolume = 0.3\n"},
    {"CutShort", "{\"musicVolume\": 0.3, \"leftHa"},
    {"NotAnObject", "[0.3, 1]"},
    {"TextValue", "{\"musicVolume\": \"loud\"}"},
    {"Empty", ""},
};

class DamagedSettings : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSettings, GiveTheDefaultsWithOneWarningAndKeepTheFileAside) {
    TempDir dir;
    const auto file = settingsFile(dir.path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before SettingsFile reads it.
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    ConsoleLog log;
    LogCapture capture(log);
    SettingsFile settings(file, log);
    EXPECT_FALSE(settings.value("musicVolume"));
    EXPECT_EQ(capture.countLevel(LogLevel::Warning), 1) << capture.text(LogLevel::Warning);
    EXPECT_EQ(capture.countLevel(LogLevel::Error), 0);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept += entry.path().filename().string().starts_with("settings.json.damaged-") ? 1 : 0;
    EXPECT_EQ(kept, 1);
    // The next change writes a good file again.
    settings.set("musicVolume", 0.75);
    ConsoleLog quiet;
    // This reads the file while the first object is still alive, so the change must have been
    // written by set() and not at destruction.
    EXPECT_EQ(SettingsFile(file, quiet).value("musicVolume"), 0.75);
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettings, testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, AnUnwritableFolderKeepsTheValueForThisRunWithOneWarning) {
    TempDir dir;
    // A folder where the file's temporary would go: the write fails every time.
    std::filesystem::create_directories(settingsFile(dir.path()).string() + ".tmp/x");
    ConsoleLog log;
    LogCapture capture(log);
    SettingsFile settings(settingsFile(dir.path()), log);
    // Two different values make two real changes and so two failed writes, of which only the first
    // may warn.
    settings.set("musicVolume", 0.1);
    settings.set("musicVolume", 0.2);
    EXPECT_EQ(settings.value("musicVolume"), 0.2);
    EXPECT_EQ(capture.countLevel(LogLevel::Warning), 1) << capture.text(LogLevel::Warning);
}

}  // namespace
}  // namespace engine
