// Reading, writing and deleting values, across reopening the file, and writes that fail.
#include "engine/persist/int_store.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/temp_dir.h"

namespace engine {
namespace {

using testsupport::TempDir;

class IntStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }

    TempDir dir_;
    ConsoleLog log_;
};

// Keys come from scene data and game code: quotes, SQL, empty, NUL and non-ASCII must all be
// stored as the exact key text.
const std::vector<std::pair<std::string, int>> kValues = {
    {"NoAd", 1},
    {"Level", 7},
    {"", 42},
    {"it's", -5},
    {"x'); DROP TABLE int_values; --", 3},
    {std::string("nul\0inside", 10), 11},
    {"nul", 12},  // must stay apart from the key above
    {"Ферма", INT_MAX},
    {"lowest", INT_MIN},
    {"zero", 0},
};

TEST_F(IntStoreTest, KeyNeverWrittenReadsZero) {
    {
        IntStore store(file(), log_);
        EXPECT_EQ(store.get("Level"), 0);
        EXPECT_FALSE(store.has("Level"));
        store.set("Other", 5);
    }
    IntStore reopened(file(), log_);
    EXPECT_EQ(reopened.get("Level"), 0);
    EXPECT_FALSE(reopened.has("Level"));
    EXPECT_EQ(reopened.file(), file());
}

TEST_F(IntStoreTest, ValuesSurviveReopenAndDeleteAllIsDurable) {
    LogCapture capture(log_);
    {
        IntStore store(file(), log_);
        for (const auto& [key, value] : kValues) store.set(key, 999);
        for (const auto& [key, value] : kValues) store.set(key, value);  // overwrite
        for (const auto& [key, value] : kValues) EXPECT_EQ(store.get(key), value) << key;
    }
    {
        IntStore store(file(), log_);
        for (const auto& [key, value] : kValues) {
            EXPECT_TRUE(store.has(key)) << key;
            EXPECT_EQ(store.get(key), value) << key;
        }
        EXPECT_FALSE(store.has(std::string_view("nul\0", 4)));
        store.deleteAll();
        EXPECT_FALSE(store.has("Level"));
        EXPECT_EQ(store.get("Level"), 0);
    }
    {
        IntStore store(file(), log_);
        for (const auto& [key, value] : kValues) EXPECT_FALSE(store.has(key)) << key;
        store.set("Level", 2);  // the store still takes writes after deleting everything
    }
    IntStore store(file(), log_);
    EXPECT_EQ(store.get("Level"), 2);
    EXPECT_EQ(capture.lines().size(), 0U);
}

TEST_F(IntStoreTest, WriteToARemovedFileIsLoggedAndKeptInMemory) {
    LogCapture capture(log_);
    IntStore store(file(), log_);
    store.set("Level", 1);
    std::filesystem::remove(file());

    store.set("Level", 2);
    EXPECT_EQ(capture.countLevel(LogLevel::Error), 1);
    EXPECT_EQ(store.get("Level"), 2);
    store.deleteAll();
    EXPECT_EQ(capture.countLevel(LogLevel::Error), 2);
    EXPECT_FALSE(store.has("Level"));
}

TEST_F(IntStoreTest, UnopenableFileLeavesAWorkingMemoryStore) {
    LogCapture capture(log_);
    IntStore store(dir_ / "missing-folder" / "prefs.sqlite", log_);
    EXPECT_EQ(capture.countLevel(LogLevel::Error), 1);
    store.set("Level", 4);
    EXPECT_EQ(store.get("Level"), 4);
    EXPECT_EQ(capture.countLevel(LogLevel::Error), 2);
}

// A full disk, made real with a file size limit in a child process: once writes start to fail,
// each failure is one error line, the value stays readable, and the file keeps every write that
// did succeed.
TEST_F(IntStoreTest, FullDiskKeepsEarlierWritesAndTheNewValueInMemory) {
    { IntStore create(file(), log_); }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        ConsoleLog log;
        LogCapture capture(log);
        IntStore store(file(), log);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string padding(900, 'p');
        int saved = 0;
        for (int i = 0; i < 1000; ++i) {
            store.set(padding + std::to_string(i), i);
            if (capture.countLevel(LogLevel::Error) > 0) {
                const bool ok = capture.countLevel(LogLevel::Error) == 1 &&
                                store.get(padding + std::to_string(i)) == i;
                (void)!write(report[1], &saved, sizeof saved);
                _exit(ok ? 0 : 2);
            }
            saved = i + 1;
        }
        _exit(3);  // the limit never bit
    }
    close(report[1]);
    int saved = -1;
    const bool got = read(report[0], &saved, sizeof saved) == sizeof saved;
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(got);
    ASSERT_GT(saved, 0);

    LogCapture capture(log_);
    IntStore store(file(), log_);
    EXPECT_EQ(capture.lines().size(), 0U);  // the failed write did not damage the file
    const std::string padding(900, 'p');
    for (int i = 0; i < saved; ++i) EXPECT_EQ(store.get(padding + std::to_string(i)), i) << i;
    EXPECT_FALSE(store.has(padding + std::to_string(saved)));
}

}  // namespace
}  // namespace engine
