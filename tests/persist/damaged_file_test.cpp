// A store file that is not ours or does not hold together is kept aside, never overwritten, and
// the game goes on with an empty store that works.
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/persist/int_store.h"
#include "tests/temp_dir.h"

namespace engine {
namespace {

using testsupport::TempDir;

// Binary mode keeps the bytes as they are, so results can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// a store opens it.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message is copied and the database closed before the result is checked, because a failed
    // ASSERT returns at once and would leak both.
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

// A real store of ours with one page of its table overwritten: SQLite reports corruption.
void makeStoreWithDamagedPage(const std::filesystem::path& file) {
    {
        // The inner block closes the store, so its data is in the file before the bytes are read
        // back.
        ConsoleLog log;
        IntStore store(file, log);
        for (int i = 0; i < 300; ++i) store.set("key number " + std::to_string(i), i);
    }
    std::string bytes = readBytes(file);
    // Makes sure that 300 entries filled more than three pages of 4096 bytes, so the page
    // overwritten next exists and is not the last.
    ASSERT_GT(bytes.size(), 3U * 4096U);
    // Bytes 4096 to 8191 are the second page. The first, with the file header and the schema,
    // stays whole, so the file still looks like a store until its table is read.
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xff');
    writeBytes(file, bytes);
}

// The function creates the file at the given path, and the name becomes part of the test name.
struct DamagedCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// The cases run from bytes that are no database to a real store with one bad page. The header case
// passes its length of 16, since a string built without it would stop at the zero byte and hold
// 15. The cases with a marker write the application id by hand, so it has to match the store's own
// or they would be turned away for lack of a marker.
const DamagedCase kDamaged[] = {
    {"NotSqlite", [](const auto& f) { writeBytes(f, "Level=3\nthis is not a database\n"); }},
    {"TruncatedHeader", [](const auto& f) { writeBytes(f, std::string("SQLite format 3\0", 16)); }},
    {"ForeignDatabase",
     [](const auto& f) { runSql(f, "CREATE TABLE notes (id INTEGER, text TEXT);"); }},
    {"SameTableWithoutMarker",
     [](const auto& f) {
         // The table and its entry look right, but nothing marks the file as a store, so its Level
         // of 3 must not be taken over.
         runSql(f,
                "CREATE TABLE int_values (key TEXT PRIMARY KEY, value INTEGER);"
                "INSERT INTO int_values VALUES ('Level', 3);");
     }},
    {"MarkerWithOtherLayout",
     [](const auto& f) {
         runSql(f,
                "PRAGMA application_id = 1111642699; PRAGMA user_version = 1;"
                "CREATE TABLE int_values (key TEXT PRIMARY KEY, value TEXT);");
     }},
    {"MarkerWithoutTable",
     [](const auto& f) {
         runSql(f, "PRAGMA application_id = 1111642699; PRAGMA user_version = 1;");
     }},
    {"UnknownLayoutVersion",
     [](const auto& f) {
         // Just the version stands out here: it is 2, where the other marked cases have 1.
         runSql(f,
                "PRAGMA application_id = 1111642699; PRAGMA user_version = 2;"
                "CREATE TABLE int_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                " STRICT, WITHOUT ROWID;");
     }},
    {"DamagedPage", [](const auto& f) { makeStoreWithDamagedPage(f); }},
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {
  protected:
    TempDir dir_;
    ConsoleLog log_;
};

TEST_P(DamagedFileTest, IsMovedAsideWithOneWarningAndAnEmptyStoreWorks) {
    const auto file = dir_ / "prefs.sqlite";
    GetParam().make(file);
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the store opens the file, as the reference for the copy that is moved aside.
    const std::string original = readBytes(file);

    {
        LogCapture capture(log_);
        IntStore store(file, log_);
        // Opening alone must log exactly one line, before any value is read or written.
        ASSERT_EQ(capture.lines().size(), 1U);
        const LogLine warning = capture.lines().front();
        EXPECT_EQ(warning.level, LogLevel::Warning);

        auto aside = dir_.entriesStartingWith("prefs.sqlite.damaged-");
        // A store of ours has its (empty) journal beside it, which goes along.
        std::erase_if(aside, [](const auto& p) { return p.string().ends_with("-journal"); });
        ASSERT_EQ(aside.size(), 1U);
        const auto& kept = aside.front();
        EXPECT_NE(warning.text.find(kept.string()), std::string::npos) << warning.text;
        EXPECT_EQ(readBytes(kept), original);

        EXPECT_FALSE(store.has("Level"));
        // Some cases hold a Level and the damaged page case holds numbered keys, so both lookups
        // show that nothing was carried over.
        EXPECT_FALSE(store.has("key number 1"));
        // The end of this block closes the store, so the value read further down comes from the
        // file.
        store.set("Level", 5);
    }
    LogCapture capture(log_);
    IntStore reopened(file, log_);
    // A second warning would mean that the replacement was itself taken for damaged.
    EXPECT_EQ(capture.lines().size(), 0U);
    EXPECT_EQ(reopened.get("Level"), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DamagedFileNames, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    ConsoleLog log;
    const auto file = dir / "prefs.sqlite";
    // Both files are damaged under the same name in quick succession. If their new names clashed,
    // the second would replace the first and its content would be lost.
    writeBytes(file, "first damaged file");
    { IntStore store(file, log); }
    writeBytes(file, "second damaged file");
    { IntStore store(file, log); }
    const auto aside = dir.entriesStartingWith("prefs.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 2U);
    std::vector<std::string> contents = {readBytes(aside[0]), readBytes(aside[1])};
    // Sorted because the order of the two names says nothing certain about which file came first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST(EmptyFile, BecomesAStoreWithoutAWarning) {
    TempDir dir;
    ConsoleLog log;
    LogCapture capture(log);
    const auto file = dir / "prefs.sqlite";
    // SQLite opens a file of zero length as a new, empty database, so there is nothing here to
    // keep aside.
    writeBytes(file, "");  // what a run killed before its first commit leaves behind
    {
        IntStore store(file, log);
        store.set("Level", 1);
    }
    IntStore store(file, log);
    EXPECT_EQ(store.get("Level"), 1);
    // The capture covers both openings, the one of the empty file and the one after the first
    // value was stored.
    EXPECT_EQ(capture.lines().size(), 0U);
    EXPECT_TRUE(dir.entriesStartingWith("prefs.sqlite.damaged-").empty());
}

}  // namespace
}  // namespace engine
