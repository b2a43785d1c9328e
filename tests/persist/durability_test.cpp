// Every write that returned survives the process being killed at any moment, repeatedly.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/persist/int_store.h"
#include "tests/temp_dir.h"

namespace engine {
namespace {

using testsupport::TempDir;

// Writes key i = i from `first` on, telling the parent each i once its write has returned.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int first, int reportFd) {
    ConsoleLog log;
    LogCapture capture(log);
    IntStore store(file, log);
    for (int i = first; i < first + 100000; ++i) {
        store.set(std::to_string(i), i);
        if (capture.countLevel(LogLevel::Error) > 0) _exit(2);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
}

struct Round {
    std::set<int> reported;
    int status = 0;
};

// Starts a writer, kills it after `reportsBeforeKill` reports plus a short random pause, and
// collects every report it made before it died.
Round killWriterDuringWrites(const std::filesystem::path& file, int first, int reportsBeforeKill,
                             int pauseMicroseconds) {
    Round round;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return round;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        writeUntilKilled(file, first, pipeFds[1]);
    }
    close(pipeFds[1]);
    int value = 0;
    while (static_cast<int>(round.reported.size()) < reportsBeforeKill &&
           read(pipeFds[0], &value, sizeof value) == sizeof value) {
        round.reported.insert(value);
    }
    if (pauseMicroseconds > 0) usleep(static_cast<useconds_t>(pauseMicroseconds));
    kill(child, SIGKILL);
    waitpid(child, &round.status, 0);
    // Reports written before the kill are still in the pipe.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) round.reported.insert(value);
    close(pipeFds[0]);
    return round;
}

TEST(Durability, NoReturnedWriteIsLostWhenTheWriterIsKilled) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> reports(0, 40);
    std::uniform_int_distribution<int> pause(0, 3000);
    std::set<int> written;
    int next = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const Round round = killWriterDuringWrites(file, next, reports(random), pause(random));
        ASSERT_TRUE(WIFSIGNALED(round.status)) << "writer ended by itself, status " << round.status;
        ASSERT_EQ(WTERMSIG(round.status), SIGKILL);
        written.insert(round.reported.begin(), round.reported.end());

        ConsoleLog log;
        LogCapture capture(log);
        IntStore store(file, log);
        EXPECT_EQ(capture.lines().size(), 0U) << "a killed writer left a file that looks damaged";
        for (int i : written) ASSERT_EQ(store.get(std::to_string(i)), i) << "lost write " << i;
        // The write in progress when the kill came may or may not have landed, but whole.
        const int inFlight = round.reported.empty() ? next : *round.reported.rbegin() + 1;
        if (store.has(std::to_string(inFlight))) {
            EXPECT_EQ(store.get(std::to_string(inFlight)), inFlight);
        }
        EXPECT_FALSE(store.has(std::to_string(inFlight + 1)));
        next = inFlight + 1;
    }
    EXPECT_GT(written.size(), 20U);
}

}  // namespace
}  // namespace engine
