// Where the store lives: the data directory given, else the user's XDG data folder.
#include "engine/persist/data_dir.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/persist/int_store.h"
#include "engine/persist/module.h"
#include "tests/temp_dir.h"

namespace engine {
namespace {

struct DirCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(UserDataDir, FollowsTheXdgRules) {
    // An absolute XDG folder wins over home. An empty or relative one falls through to home, and
    // when home is not absolute either the answer is the empty path, never a folder relative to
    // the working directory.
    const DirCase cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/barnbreak"},
        {"", "/home/ann", "/home/ann/.local/share/barnbreak"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/barnbreak"},  // ignored when relative
        {"", "", ""},
        {"", "relative-home", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userDataDir(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << c.xdgDataHome << " HOME=" << c.home;
    }
}

TEST(PersistModule, PutsTheStoreInTheGivenDataDirectoryAndCreatesIt) {
    testsupport::TempDir dir;
    EngineOptions options;
    options.dataDir = dir / "nested" / "data";
    {
        Engine engine(options);
        registerPersistModule(engine);
        auto& store = engine.service<IntStore>();
        EXPECT_EQ(store.file(), options.dataDir / "prefs.sqlite");
        store.set("Level", 9);
    }
    // The first engine is gone by now, so the 9 can only come from the file, and the capture
    // starts before the module is registered so that it hears the store being reopened.
    Engine engine(options);
    LogCapture capture(engine.log());
    registerPersistModule(engine);
    EXPECT_EQ(engine.service<IntStore>().get("Level"), 9);
    EXPECT_EQ(capture.lines().size(), 0U);
}

}  // namespace
}  // namespace engine
