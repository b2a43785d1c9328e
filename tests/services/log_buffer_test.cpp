#include "game/services/analytics/log_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using game::LogBuffer;

TEST(LogBuffer, OldestLinesGoFirstAndWhole) {
    LogBuffer buffer(10);
    buffer.append("abc");   // "abc\n" 4
    buffer.append("defg");  // 9
    EXPECT_EQ(buffer.text(), "abc\ndefg\n");
    buffer.append("hi");  // 12 > 10: "abc\n" goes
    EXPECT_EQ(buffer.text(), "defg\nhi\n");
    buffer.append("j");  // 10 fits exactly
    EXPECT_EQ(buffer.text(), "defg\nhi\nj\n");
}

TEST(LogBuffer, LineLongerThanTheLimitEmptiesTheBuffer) {
    LogBuffer buffer(16382);
    buffer.append("kept until the long line");
    buffer.append(std::string(16382, 'x'));  // with its line feed one past the limit
    EXPECT_EQ(buffer.text(), "");
    buffer.append("after");
    EXPECT_EQ(buffer.text(), "after\n");
}

TEST(LogBuffer, LineOfExactlyTheLimitWithFeedIsDroppedButShorterIsKept) {
    LogBuffer buffer(8);
    buffer.append("1234567");  // 8 with feed: fits
    EXPECT_EQ(buffer.text(), "1234567\n");
    buffer.append("a");  // 10: first line goes
    EXPECT_EQ(buffer.text(), "a\n");
}

// Two writers at once, as the dependency check's completion and the main thread are: every
// line stays whole, the limit holds, and and the newest line is the last one written.
TEST(LogBuffer, ConcurrentWritersKeepLinesWhole) {
    LogBuffer buffer(512);
    auto writer = [&buffer](char c) {
        for (int i = 0; i < 2000; ++i)
            buffer.append(std::string(static_cast<size_t>(1 + i % 40), c));
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    const std::string text = buffer.text();
    ASSERT_LE(text.size(), 512U);
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    size_t start = 0;
    while (start < text.size()) {
        const size_t feed = text.find('\n', start);
        ASSERT_NE(feed, std::string::npos);
        const std::string line = text.substr(start, feed - start);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.find_first_not_of(line.front()), std::string::npos) << "torn line " << line;
        start = feed + 1;
    }
    // The last append of all was some writer's last line: 1 + 1999 % 40 = 40 characters.
    const size_t lastStart = text.rfind('\n', text.size() - 2);
    EXPECT_EQ(text.size() - (lastStart == std::string::npos ? 0 : lastStart + 1), 41U);
}
