// The outbox under a data folder it cannot use and files it must not use: the game starts, the
// events of the run are kept in memory, and no event already stored is ever lost.
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/outbox_listing.h"
#include "tests/full_disk.h"
#include "tests/temp_dir.h"
#include "tests/unusable_folders.h"

namespace sdk::analytics {
namespace {

using testsupport::TempDir;

// A file that cannot be opened gives an empty string and no test failure.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed ASSERT returns from this helper only; the calling test records the failure and goes on.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The code is kept and checked after the close, because a failing ASSERT here would return and
    // leave the database open.
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK);
}

// Everything in the folder whose name starts with "analytics.db.damaged".
size_t setAsideFiles(const TempDir& dir) {
    return dir.entriesStartingWith("analytics.db.damaged").size();
}

// Each parameter is one way to make a data folder unusable; its make function builds the folder
// and returns the path to use.
class UnusableFolderTest : public ::testing::TestWithParam<testsupport::UnusableFolder> {};

TEST_P(UnusableFolderTest, StartsWithOneErrorAndKeepsTheRunsEventsInMemory) {
    TempDir dir;
    const std::filesystem::path data = GetParam().make(dir, "analytics.db");
    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    Analytics analytics(log, {}, outboxFile(data));
    // Counts lines of every level, so a warning beside the error would fail too. It is an ASSERT
    // because front() needs a line.
    ASSERT_EQ(capture.lines().size(), 1U);
    EXPECT_EQ(capture.lines().front().level, engine::LogLevel::Error);
    EXPECT_NE(capture.lines().front().text.find("events are kept in memory only"),
              std::string::npos)
        << capture.lines().front().text;
    analytics.logEvent("during the run");
    analytics.setSharingAllowed(true);
    // The event got its number although nothing can be written. The line count below shows that
    // neither the event nor the sharing change reports the broken folder again.
    EXPECT_EQ(analytics.currentSequence(), 1);
    EXPECT_EQ(capture.lines().size(), 1U) << capture.text(engine::LogLevel::Error);
}

// The lambda names each test after its folder case; GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest,
                         ::testing::ValuesIn(testsupport::kUnusableFolders),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(OutboxOnAFullDisk, StartsAgainAndAgainWithoutLosingTheStoredEvents) {
    TempDir dir;
    engine::ConsoleLog log;
    {
        // The inner scope closes this outbox, so the three events are stored before the disk fills
        // up.
        Analytics before(log, {}, outboxFile(dir.path()));
        for (const char* name : {"first", "second", "third"}) before.logEvent(name);
    }
    const std::string stored = readBytes(outboxFile(dir.path()));
    // The second round opens the file as a start with failed writes left it.
    for (int start = 0; start < 2; ++start) {
        // Declared first and so destroyed last: the outbox opens, writes and closes while the disk
        // is full.
        testsupport::FullDisk full;
        engine::LogCapture capture(log);
        Analytics run(log, {}, outboxFile(dir.path()));
        run.logEvent("not written");
        // A warning is what setting a file aside logs, as the foreign outbox test shows, so none
        // may appear here.
        EXPECT_EQ(capture.countLevel(engine::LogLevel::Warning), 0)
            << "a failed write is not damage: " << capture.text(engine::LogLevel::Warning);
    }
    EXPECT_EQ(setAsideFiles(dir), 0U);
    Analytics after(log, {}, outboxFile(dir.path()));
    std::vector<std::string> names;
    for (const auto& e : after.eventsSince(0)) names.push_back(e.name);
    // The events logged on the full disk are absent, while the earlier three keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(OutboxOnAFullDisk, ANewOutboxStartsInMemoryAndLeavesNothingThatLooksDamaged) {
    TempDir dir;
    engine::ConsoleLog log;
    {
        testsupport::FullDisk full;
        engine::LogCapture capture(log);
        Analytics run(log, {}, outboxFile(dir.path()));
        // With no stored outbox to open, the full disk is reported as one error and the run goes
        // on in memory.
        EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 1);
        run.logEvent("kept in memory");
        EXPECT_EQ(run.currentSequence(), 1);
    }
    engine::LogCapture capture(log);
    Analytics next(log, {}, outboxFile(dir.path()));
    // Whatever the failed start left in the folder must open without a single log line.
    EXPECT_TRUE(capture.lines().empty()) << capture.text(engine::LogLevel::Warning);
    EXPECT_EQ(setAsideFiles(dir), 0U);
    next.logEvent("written");
    // The count starts at 1 again: the event kept in memory ended with its run and was not carried
    // over.
    EXPECT_EQ(next.currentSequence(), 1);
}

TEST(ForeignOutbox, IsMovedAsideUnchangedAndANewOutboxWorks) {
    TempDir dir;
    const auto file = outboxFile(dir.path());
    // A valid SQLite database with a table of another kind, so it is the content and not broken
    // bytes that makes it unusable as an outbox.
    runSql(file, "CREATE TABLE settings (a, b, c); INSERT INTO settings VALUES (1, 2, 3);");
    const std::string original = readBytes(file);
    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    Analytics analytics(log, {}, file);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
    const auto aside = dir.entriesStartingWith("analytics.db.damaged");
    ASSERT_EQ(aside.size(), 1U);
    // Compared byte for byte, since the file may belong to something else and must survive the
    // move intact.
    EXPECT_EQ(readBytes(aside.front()), original);
    analytics.logEvent("fresh");
    EXPECT_EQ(analytics.currentSequence(), 1);
}

TEST(DamagedOutbox, AFileSetAsideIsNeverOverwrittenByTheNextOne) {
    TempDir dir;
    const auto file = outboxFile(dir.path());
    engine::ConsoleLog log;
    for (const char* bytes : {"first damaged outbox", "second damaged outbox"}) {
        // Truncating replaces the working outbox that the previous round left at this path, so
        // each start meets damaged bytes again.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        Analytics analytics(log, {}, file);
    }
    std::vector<std::string> kept;
    for (const auto& f : dir.entriesStartingWith("analytics.db.damaged")) {
        kept.push_back(readBytes(f));
    }
    // Sorted so that the check does not depend on the order in which the folder lists the files.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged outbox", "second damaged outbox"}));
}

}  // namespace
}  // namespace sdk::analytics
