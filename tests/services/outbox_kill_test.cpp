// The analytics outbox survives the game being killed: a child process starts the reporter
// through the engine, reports StartLevelEvent(3), and is killed with SIGKILL right after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/dispatch.h"
#include "game/services/analytics/fire_base_handle.h"
#include "sdk/analytics/outbox.h"
#include "tests/services/services_world.h"

namespace {

// Runs in the forked child and never returns, so the child can't fall back into the test runner's
// code and carry on as a second copy of it. A failed write ends it with `_exit(3)`, which skips
// the exit handlers and buffered output inherited from the parent. Otherwise it waits in `pause`
// until the parent's signal arrives.
[[noreturn]] void runGameChild(const std::filesystem::path& dataDir, int reportFd) {
    servicestest::World w(dataDir);
    auto& handle = w.engine.scene().createObject("Analytics").add<game::FireBaseHandle>();
    w.frames(1);
    w.analytics->waitForChecks();
    // Taken after the first frame and the finished checks, so `eventsSince(mark)` reports only
    // what the call below adds.
    const std::int64_t mark = w.analytics->currentSequence();
    const engine::Value mission = 3;
    engine::callOperation(handle, "StartLevelEvent", engine::OpArgs(&mission, 1));
    const bool seen = !w.analytics->eventsSince(mark).empty();
    const char report = seen ? 'y' : 'n';
    if (::write(reportFd, &report, 1) != 1) ::_exit(3);
    // Still running when the kill comes.
    for (;;) ::pause();
}

}  // namespace

TEST(OutboxKill, StartLevelEventSurvivesSigkill) {
    testsupport::TempDir dir("bb-outbox-kill");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        runGameChild(dir.path(), fds[1]);
    }
    ::close(fds[1]);
    char report = 0;
    // Blocks until the child has made its call and looked for the event, so the kill can't come
    // too early. The parent has closed its own write end by now: a child that dies first gives end
    // of file and a result of 0, which fails here instead of hanging.
    ASSERT_EQ(::read(fds[0], &report, 1), 1);
    ::close(fds[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that left through `_exit(3)` would be reaped too, but as a normal exit, and would
    // prove nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(report, 'y') << "the event was visible to the runner's expect-event in the game";

    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    // Opened only after `waitpid` has returned, so the child is gone and what is read here is what
    // it left in the file.
    sdk::analytics::Outbox outbox(sdk::analytics::outboxFile(dir.path()), log);
    EXPECT_FALSE(outbox.damaged());
    EXPECT_TRUE(capture.lines().empty()) << capture.text(engine::LogLevel::Warning);
    const auto events = outbox.since(0);
    // Exactly one event: the reported one was neither lost nor stored twice. Mission argument 3
    // comes out as level 4 in its name.
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].name, "Level_4_Tent_Start");
    EXPECT_EQ(events[0].parameters,
              (std::vector<sdk::analytics::Parameter>{{"value", std::string("true")}}));
}
