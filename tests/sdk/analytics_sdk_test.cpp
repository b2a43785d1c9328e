/*
 * Tests the analytics SDK, which writes events to an outbox file and hands out rising sequence
 * numbers. Several tests close one Analytics and open another on the same file, which stands for
 * the next run of the game, to see what was really stored. The dependency check is tested in both
 * its forms: on a worker thread when nobody advances the clock, and inside advance when somebody
 * does. The clock for event times can be replaced too, which makes exact times testable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/outbox_listing.h"
#include "sdk/analytics/register.h"
#include "tests/temp_dir.h"

using namespace sdk::analytics;

namespace {

class AnalyticsSdk : public ::testing::Test {
  protected:
    // Tests that reopen the outbox must use this same path in both runs.
    std::filesystem::path file() const { return outboxFile(dir.path()); }
    testsupport::TempDir dir{"bb-analytics-sdk"};
    engine::ConsoleLog log;
};

}  // namespace

TEST_F(AnalyticsSdk, ShippedSettingsFileParses) {
    const auto s =
        loadAnalyticsSettings(std::filesystem::path(BB_ASSETS_DIR) / "settings" / "analytics.json");
    EXPECT_FALSE(s.endpoint.empty());
    EXPECT_THROW(parseAnalyticsSettings(nlohmann::json::parse(R"({"dependencyResult": "Nope"})")),
                 std::runtime_error);
}

TEST_F(AnalyticsSdk, EventsKeepTheirOrderAndParameterTypesAcrossRuns) {
    {
        // The inner scope destroys this instance before the next one opens the file.
        Analytics a(log, {}, file());
        a.logEvent("plain");
        a.logEvent("one_string", "p", std::string_view("x"));
        // Integers are stored as 64 bits, so this comes back as an int64 with the value -7.
        a.logEvent("one_int", "p", std::int32_t{-7});
        a.logEvent("one_double", "p", 0.25);
        // 1 << 40 does not fit in 32 bits; cut down to them it would read back as 0.
        a.logEvent("list", {{"s", std::string("v")}, {"i", std::int64_t{1} << 40}, {"d", 1.5}});
        EXPECT_EQ(a.currentSequence(), 5);
    }
    Analytics again(log, {}, file());
    const auto events = again.eventsSince(0);
    ASSERT_EQ(events.size(), 5U);
    EXPECT_EQ(events[0].name, "plain");
    EXPECT_TRUE(events[0].parameters.empty());
    EXPECT_EQ(events[1].parameters, (std::vector<Parameter>{{"p", std::string("x")}}));
    EXPECT_EQ(events[2].parameters, (std::vector<Parameter>{{"p", std::int64_t{-7}}}));
    EXPECT_EQ(events[3].parameters, (std::vector<Parameter>{{"p", 0.25}}));
    EXPECT_EQ(events[4].parameters,
              (std::vector<Parameter>{
                  {"s", std::string("v")}, {"i", std::int64_t{1} << 40}, {"d", 1.5}}));
    // The mark itself is left out: after 3 come events 4 and 5.
    EXPECT_EQ(again.eventsSince(3).size(), 2U) << "since a mark";
    EXPECT_GT(events[0].timeMillis, 0);
}

TEST_F(AnalyticsSdk, NamesAreStoredAsDataNotSql) {
    Analytics a(log, {}, file());
    // Pasted into a quoted SQL string, this text would end the string and drop the table. Used as
    // event name, parameter name and value, it has to come back unchanged.
    const std::string hostile = "x'); DROP TABLE events; --";
    a.logEvent(hostile, hostile, std::string_view(hostile));
    // A second event shows that the table is still there and accepts rows.
    a.logEvent("after");
    const auto events = a.eventsSince(0);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].name, hostile);
    EXPECT_EQ(events[0].parameters, (std::vector<Parameter>{{hostile, hostile}}));
}

TEST_F(AnalyticsSdk, NothingIsRecordedWhileCollectionIsOffOrSharingRefused) {
    AnalyticsSettings off;
    off.collectionEnabledAtStart = false;
    {
        Analytics a(log, off, file());
        a.logEvent("dropped");
        EXPECT_EQ(a.currentSequence(), 0);
        a.setAnalyticsCollectionEnabled(true);
        // Collection is on by now, so only the refusal of sharing can keep the next event out.
        a.setSharingAllowed(false);
        a.logEvent("refused");
        EXPECT_EQ(a.currentSequence(), 0);
    }
    // Opened with default settings, so the refusal can only come from what the first run stored.
    Analytics next(log, {}, file());
    EXPECT_FALSE(next.sharingAllowed()) << "the player's choice holds across runs";
    next.logEvent("still refused");
    EXPECT_EQ(next.currentSequence(), 0);
    next.setSharingAllowed(true);
    next.logEvent("shared");
    EXPECT_EQ(next.currentSequence(), 1);
}

TEST_F(AnalyticsSdk, DependencyCheckCompletesOnAWorkerWithTheConfiguredResult) {
    AnalyticsSettings s;
    s.dependencyResult = DependencyStatus::UnavailableUpdating;
    s.dependencyCheckMillis = 5;
    // An in-memory outbox, as this test needs nothing to last.
    Analytics a(log, s, ":memory:");
    std::atomic<bool> other{false};
    std::atomic<int> result{-1};
    const auto main = std::this_thread::get_id();
    a.checkAndFixDependenciesAsync([&](DependencyStatus st) {
        other = std::this_thread::get_id() != main;
        result = static_cast<int>(st);
    });
    // Returns once the worker's callback is done, so the checks below don't race with it.
    a.waitForChecks();
    EXPECT_TRUE(other);
    EXPECT_EQ(result, static_cast<int>(DependencyStatus::UnavailableUpdating));
    EXPECT_STREQ(dependencyStatusName(DependencyStatus::UnavailableUpdating),
                 "UnavailableUpdating");
}

TEST_F(AnalyticsSdk, DependencyChecksCompleteInOrderOnceTheirTimeIsUp) {
    AnalyticsSettings s;
    s.dependencyCheckMillis = 500;
    Analytics a(log, s, ":memory:");
    std::vector<int> completed;
    a.checkAndFixDependenciesAsync([&](DependencyStatus) { completed.push_back(1); });
    // advance takes the time itself, not a step. Were these steps, 0.25 + 0.499 would already be
    // past the first check's 0.5 s.
    a.advance(0.25);
    // Asked for at 0.25 s, so due at 0.75 s: still open at 0.5 and done by 10.
    a.checkAndFixDependenciesAsync([&](DependencyStatus) { completed.push_back(2); });
    a.advance(0.499);
    EXPECT_TRUE(completed.empty()) << "not before its time, however long the frames took";
    a.advance(0.5);
    EXPECT_EQ(completed, std::vector<int>{1});
    a.advance(10.0);
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
}

TEST_F(AnalyticsSdk, EventTimesComeFromTheGivenClock) {
    std::int64_t now = 1234;
    // The clock is captured by reference, so changing now changes the time of the next event.
    Analytics a(log, {}, ":memory:", [&] { return now; });
    a.logEvent("first");
    now = 5678;
    a.logEvent("second");
    const auto events = a.eventsSince(0);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].timeMillis, 1234);
    EXPECT_EQ(events[1].timeMillis, 5678);
}

// In the engine the check completes at the start of the next frame, and events are stamped with
// the run's own time of day, so a seeded run writes the same log and outbox every time.
TEST_F(AnalyticsSdk, RegisteredSdkRunsOnTheEnginesClock) {
    engine::EngineOptions options;
    options.dataDir = dir.path();
    // The frame below lasts 0.5 s, so the event is stamped 1,000,000 + 500 = 1,000,500 ms.
    options.startUnixMillis = 1'000'000;
    engine::Engine engine(options);
    Analytics& a = registerAnalyticsSdk(engine);
    bool completed = false;
    a.checkAndFixDependenciesAsync([&](DependencyStatus) { completed = true; });
    EXPECT_FALSE(completed);
    engine.runFrame(0.5F);
    EXPECT_TRUE(completed);
    a.logEvent("stamped");
    ASSERT_EQ(a.eventsSince(0).size(), 1U);
    EXPECT_EQ(a.eventsSince(0)[0].timeMillis, 1'000'500);
}

TEST_F(AnalyticsSdk, DamagedOutboxIsKeptAsideAndANewOneStarts) {
    // Opening an ofstream does not create missing directories.
    std::filesystem::create_directories(dir.path());
    { std::ofstream(file()) << std::string(4096, 'z'); }
    // Set up before the outbox is opened, because the warning is logged while Analytics is being
    // constructed.
    engine::LogCapture capture(log);
    Analytics a(log, {}, file());
    // Matched by prefix, since the file's name goes on after it.
    EXPECT_EQ(dir.entriesStartingWith("analytics.db.damaged-").size(), 1U);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Warning), 1);
    a.logEvent("fresh");
    EXPECT_EQ(a.currentSequence(), 1);
}

TEST_F(AnalyticsSdk, ListingPrintsEveryEvent) {
    {
        Analytics a(log, {}, file());
        a.logEvent("Level_4_Tent_Start", "value", std::string_view("true"));
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(listOutbox(dir.path(), out, err), 0);
    // The leading space and the line end pin the event to the end of its line, with its parameters
    // as JSON pairs.
    EXPECT_NE(out.str().find(" Level_4_Tent_Start [[\"value\",\"true\"]]\n"), std::string::npos)
        << out.str();
    std::ostringstream none;
    // A directory without an outbox gives exit code 1, not an empty listing.
    EXPECT_EQ(listOutbox(dir.path() / "missing", none, err), 1);
}
