// Moving a damaged file aside keeps its journal files with it and never overwrites an earlier one.
#include "engine/persist/store_file.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/temp_dir.h"

namespace engine {
namespace {

void touch(const std::filesystem::path& file, const char* text) {
    std::ofstream(file) << text;
}

// A file that cannot be opened reads as an empty string, so comparing it with the expected text
// fails the test.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MoveAside, TakesJournalFilesAlongAndPicksAFreeName) {
    testsupport::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    touch(dir / "prefs.sqlite.damaged-100", "earlier");
    touch(file, "db");
    touch(dir / "prefs.sqlite-journal", "journal");
    touch(dir / "prefs.sqlite-wal", "wal");

    std::error_code error;
    // The number passed in becomes part of the new name. With 100 the first choice,
    // prefs.sqlite.damaged-100, is already taken by the earlier file, so -2 is added.
    const auto aside = moveAside(file, 100, error);
    ASSERT_TRUE(aside.has_value()) << error.message();
    EXPECT_EQ(*aside, dir / "prefs.sqlite.damaged-100-2");
    EXPECT_EQ(contents(dir / "prefs.sqlite.damaged-100"), "earlier");
    EXPECT_EQ(contents(*aside), "db");
    // The journal suffix follows the complete new name, giving prefs.sqlite.damaged-100-2-journal.
    // SQLite looks for a journal under exactly its database's name, so the set stays usable
    // together.
    EXPECT_EQ(contents(aside->string() + "-journal"), "journal");
    EXPECT_EQ(contents(aside->string() + "-wal"), "wal");
    for (const char* left : {"prefs.sqlite", "prefs.sqlite-journal", "prefs.sqlite-wal"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / left)) << left;
    }
}

TEST(MoveAside, ReportsAFileThatCannotBeMoved) {
    testsupport::TempDir dir;
    std::error_code error;
    EXPECT_FALSE(moveAside(dir / "missing.sqlite", 100, error).has_value());
    EXPECT_TRUE(error);
}

}  // namespace
}  // namespace engine
