// Whole-file reads refuse what is not a data file, with a reason and without an exception.
#include "engine/core/file_text.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/temp_dir.h"

namespace {

TEST(FileText, ARegularFileIsReadWhole) {
    testsupport::TempDir dir;
    // The explicit length of 13 keeps the zero byte and what follows it: 9 characters up to the
    // newline, the zero, then "two". Built without it, the string would stop at 9 and the test
    // would miss a reader that cuts text at a zero.
    std::ofstream(dir / "a.txt", std::ios::binary) << std::string("line one\n\0two", 13);
    std::string why;
    const auto text = engine::readFileText(dir / "a.txt", why);
    ASSERT_TRUE(text.has_value()) << why;
    EXPECT_EQ(*text, std::string("line one\n\0two", 13));
}

TEST(FileText, WhatIsNotADataFileGivesItsReason) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "folder.json");
    std::ofstream(dir / "big.txt") << std::string(2000, 'x');
    const struct {
        std::filesystem::path file;
        std::size_t limit;
        const char* why;
    } cases[] = {
        {dir / "missing.txt", engine::kMaxDataFileBytes, "no such file"},
        {dir / "folder.json", engine::kMaxDataFileBytes, "a folder, not a file"},
        {"/dev/zero", engine::kMaxDataFileBytes, "not a regular file"},
        {dir / "big.txt", 1000, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string why;
        EXPECT_FALSE(engine::readFileText(c.file, why, c.limit).has_value());
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the reason may go on with details after "larger than".
        EXPECT_EQ(why.rfind(c.why, 0), 0U) << why;
    }
}

}  // namespace
