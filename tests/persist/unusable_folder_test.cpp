// The store on a data folder it cannot use, and on a full disk: one error, values kept in memory
// for the run, and nothing already stored lost or moved aside.
#include <gtest/gtest.h>

#include <string>

#include "engine/persist/int_store.h"
#include "tests/full_disk.h"
#include "tests/temp_dir.h"
#include "tests/unusable_folders.h"

namespace engine {
namespace {

using testsupport::TempDir;

class StoreFolderTest : public ::testing::TestWithParam<testsupport::UnusableFolder> {};

TEST_P(StoreFolderTest, StartsWithOneErrorAndKeepsValuesInMemory) {
    TempDir dir;
    const auto data = GetParam().make(dir, "prefs.sqlite");
    ConsoleLog log;
    LogCapture capture(log);
    IntStore store(data / "prefs.sqlite", log);
    // Exactly one line of whatever level is allowed, and the check must stop the test on failure
    // because front() below needs a line to exist.
    ASSERT_EQ(capture.lines().size(), 1U);
    EXPECT_EQ(capture.lines().front().level, LogLevel::Error);
    EXPECT_NE(capture.lines().front().text.find("values are kept in memory only"),
              std::string::npos);
    // The store must go on working after the failed start, so a value set now is read back from
    // memory.
    store.set("Level", 4);
    EXPECT_EQ(store.get("Level"), 4);
}

INSTANTIATE_TEST_SUITE_P(Folders, StoreFolderTest,
                         ::testing::ValuesIn(testsupport::kUnusableFolders),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StoreOnAFullDisk, KeepsWhatWasStoredAndSetsNothingAside) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    ConsoleLog log;
    {
        IntStore before(file, log);
        before.set("Level", 3);
    }
    // The second start reads the file as the first one left it. It must find 3 again, since the 9
    // set in the first run never reached the disk.
    for (int start = 0; start < 2; ++start) {
        // Declared before the store and so destroyed after it, which means the store also closes
        // while this object is still in force.
        testsupport::FullDisk full;
        LogCapture capture(log);
        IntStore run(file, log);
        EXPECT_EQ(run.get("Level"), 3) << "stored values still read";
        run.set("Level", 9);
        EXPECT_EQ(run.get("Level"), 9) << "kept in memory for the run";
        EXPECT_EQ(capture.countLevel(LogLevel::Warning), 0) << capture.text(LogLevel::Warning);
        // One error covers the whole run, from opening the file to the failed write.
        EXPECT_EQ(capture.countLevel(LogLevel::Error), 1) << capture.text(LogLevel::Error);
    }
    EXPECT_TRUE(dir.entriesStartingWith("prefs.sqlite.damaged").empty());
    // Opened once the disk has room again, the file still holds the old value.
    IntStore after(file, log);
    EXPECT_EQ(after.get("Level"), 3);
}

}  // namespace
}  // namespace engine
