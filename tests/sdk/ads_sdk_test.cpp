/*
 * Tests the ad SDK without any UI: settings parsing, start-up, loading, showing and rewards. The
 * tests pick an outcome by writing to the live settings, start a request, and then step the clock
 * with run, since callbacks and ad events are delivered as time advances. What is on screen is
 * read through ads.overlay(), which is null when no ad is shown. A change to the settings
 * therefore has to come before the call it is meant to affect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "sdk/ads/mobile_ads.h"

using namespace sdk::ads;

namespace {

// Drives the SDK as the engine's frame system does: 60 frames a second of unscaled time.
class AdsSdk : public ::testing::Test {
  protected:
    // Main-thread delivery makes callbacks run inside run(), so tests can use plain locals without
    // locking.
    AdsSdk() : ads(log, AdsSettings{}, {}) { ads.setRaiseAdEventsOnMainThread(true); }
    // Adding 0.5 rounds to the nearest whole frame, so 0.1 s is 6 frames even if the float product
    // falls just short of 6.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0F + 0.5F); ++i) {
            now += 1.0 / 60;
            ads.advance(now, 1.0F / 60);
        }
    }
    // The callback writes to a local by reference, so it has to run within the second of frames
    // stepped here. Returns null when the load gives no ad.
    std::shared_ptr<InterstitialAd> loadInterstitial() {
        std::shared_ptr<InterstitialAd> got;
        ads.loadInterstitial(
            "unit", AdRequest{},
            [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { got = ad; });
        run(1.0F);
        return got;
    }
    engine::ConsoleLog log;
    MobileAds ads;
    double now = 0.0;
};

}  // namespace

TEST_F(AdsSdk, ShippedSettingsFileParses) {
    // Reads the real asset rather than a sample, so a broken edit to the shipped settings fails
    // here.
    const AdsSettings s =
        loadAdsSettings(std::filesystem::path(BB_ASSETS_DIR) / "settings" / "ads.json");
    EXPECT_GT(s.latencySeconds, 0.0F);
    ASSERT_FALSE(s.adapters.empty());
    EXPECT_TRUE(s.consent.formRequired);
}

TEST_F(AdsSdk, OverlayTextsAreRead) {
    const auto j = nlohmann::json::parse(
        R"({"overlay": {"closeText": "Skip", "rewardedCountdown": "{seconds}"}})");
    const AdsSettings s = parseAdsSettings(j);
    EXPECT_EQ(s.overlay.closeText, "Skip");
    EXPECT_EQ(s.overlay.rewardedCountdown, "{seconds}");
    EXPECT_EQ(s.overlay.clickText, OverlaySettings{}.clickText) << "missing texts keep defaults";
}

TEST_F(AdsSdk, BadSettingsNameTheEntry) {
    const auto bad = nlohmann::json::parse(R"({"interstitial": {"outcome": "maybe"}})");
    // The type of the exception is not enough: its text must quote the refused value so that the
    // faulty entry can be found.
    try {
        parseAdsSettings(bad);
        FAIL() << "an unknown outcome must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("maybe"), std::string::npos);
    }
    EXPECT_THROW(parseAdsSettings(nlohmann::json::parse(R"({"latencySeconds": -1})")),
                 std::runtime_error);
}

TEST_F(AdsSdk, CompletionsArriveAfterTheLatencyOnTheMainThread) {
    // With 0.5 s of latency, 24 frames (0.4 s) are too few and 12 more (0.6 s in total) are
    // enough.
    ads.settings().latencySeconds = 0.5F;
    std::optional<std::thread::id> ranOn;
    bool gotStatus = false;
    ads.initialize([&](const InitializationStatus* status) {
        ranOn = std::this_thread::get_id();
        gotStatus = status != nullptr;
    });
    run(0.4F);
    EXPECT_FALSE(ranOn.has_value()) << "too early";
    run(0.2F);
    ASSERT_TRUE(ranOn.has_value());
    EXPECT_EQ(*ranOn, std::this_thread::get_id());
    EXPECT_TRUE(gotStatus);
}

TEST_F(AdsSdk, WithoutTheMainThreadOptionEventsComeFromAnotherThread) {
    ads.setRaiseAdEventsOnMainThread(false);
    ads.settings().latencySeconds = 0.0F;
    // Atomics, because the callback writes them on another thread while this one reads. ran is set
    // last, so once the loop below sees it, other already holds its final value.
    std::atomic<bool> other{false};
    std::atomic<bool> ran{false};
    const auto main = std::this_thread::get_id();
    ads.initialize([&](const InitializationStatus*) {
        other = std::this_thread::get_id() != main;
        ran = true;
    });
    run(0.1F);
    while (!ran) std::this_thread::yield();
    EXPECT_TRUE(other);
}

TEST_F(AdsSdk, StartupOutcomes) {
    struct Case {
        StartupOutcome outcome;
        bool status;
        bool map;
    };
    // The three shapes a game has to cope with: a status with a map, a status whose map is absent,
    // and no status at all.
    for (const Case c : {Case{StartupOutcome::Adapters, true, true},
                         Case{StartupOutcome::NoAdapterMap, true, false},
                         Case{StartupOutcome::NoStatus, false, false}}) {
        ads.settings().startup = c.outcome;
        // Two adapters in different states, so the reported names show that one that is not ready
        // is still listed.
        ads.settings().adapters = {{"A", {AdapterState::Ready, ""}},
                                   {"B", {AdapterState::NotReady, ""}}};
        std::optional<bool> status;
        std::vector<std::string> names;
        bool map = false;
        ads.initialize([&](const InitializationStatus* s) {
            status = s != nullptr;
            if (s && s->adapterStatusMap()) {
                map = true;
                for (const auto& [name, a] : *s->adapterStatusMap()) names.push_back(name);
            }
        });
        run(1.0F);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(map, c.map);
        if (c.map) {
            EXPECT_EQ(names, (std::vector<std::string>{"A", "B"})) << "in reported order";
        }
    }
}

TEST_F(AdsSdk, LoadOutcomes) {
    // The callback runs for all three outcomes. Nothing is the odd one: it brings neither an ad
    // nor an error, so a caller can't take a missing error as success.
    for (LoadOutcome outcome : {LoadOutcome::Ad, LoadOutcome::Error, LoadOutcome::Nothing}) {
        ads.settings().rewarded.outcome = outcome;
        ads.settings().rewarded.error = "No fill.";
        bool called = false;
        std::shared_ptr<RewardedAd> ad;
        std::optional<AdError> error;
        ads.loadRewarded("", AdRequest{},
                         [&](std::shared_ptr<RewardedAd> a, std::optional<AdError> e) {
                             called = true;
                             ad = a;
                             error = e;
                         });
        run(1.0F);
        ASSERT_TRUE(called);
        EXPECT_EQ(ad != nullptr, outcome == LoadOutcome::Ad);
        EXPECT_EQ(error.has_value(), outcome == LoadOutcome::Error);
        if (error) {
            EXPECT_EQ(error->message, "No fill.");
        }
        if (ad) {
            EXPECT_TRUE(ad->canShow());
        }
    }
}

TEST_F(AdsSdk, TestDevicesGetTestAds) {
    // Loaded before the test device is configured, as the comparison case; apart from that
    // configuration both requests are the same.
    auto plain = loadInterstitial();
    EXPECT_EQ(plain->responseInfo().find("TestAd"), std::string::npos);
    ads.setRequestConfiguration({{kSimulatorTestDeviceId}});
    auto test = loadInterstitial();
    EXPECT_NE(test->responseInfo().find("TestAd: true"), std::string::npos);
}

TEST_F(AdsSdk, InterstitialOverlayCountdownCloseAndClick) {
    // Set before loading and showing, so that the timings below don't depend on the default
    // countdown.
    ads.settings().interstitial.countdownSeconds = 3.0F;
    auto ad = loadInterstitial();
    std::vector<std::string> events;
    ad->onFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->onImpressionRecorded = [&] { events.push_back("impression"); };
    ad->onPaid = [&](const AdValue&) { events.push_back("paid"); };
    ad->onClicked = [&] { events.push_back("clicked"); };
    ad->onFullScreenContentClosed = [&] { events.push_back("closed"); };
    ad->onFullScreenContentFailed = [&](const AdError& e) {
        events.push_back("failed " + e.message);
    };
    ad->show();
    // The overlay exists as soon as show returns, whereas the events are queued until time next
    // advances.
    ASSERT_NE(ads.overlay(), nullptr);
    EXPECT_TRUE(events.empty()) << "events wait for the frame's drain";
    run(0.1F);
    EXPECT_FALSE(ads.overlay()->model().closeOffered);
    // During the countdown close is refused and returns false, but a click still counts.
    EXPECT_FALSE(ads.overlay()->close());
    ads.overlay()->click();
    // With the 0.1 s before it this makes 3.1 s, just past the 3 s countdown.
    run(3.0F);
    EXPECT_TRUE(ads.overlay()->model().closeOffered);
    EXPECT_TRUE(ads.overlay()->close());
    run(0.1F);
    EXPECT_EQ(ads.overlay(), nullptr);
    // An ad can be shown once. The second attempt opens nothing and reports through the failed
    // event, which must come last in the list.
    ad->show();
    run(0.1F);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "clicked", "closed",
                                                "failed The ad has already been shown."}));
}

TEST_F(AdsSdk, RewardOnlyAfterTheCountdown) {
    ads.settings().rewarded.countdownSeconds = 2.0F;
    ads.settings().reward = Reward{2.5, "route"};
    std::shared_ptr<RewardedAd> ad;
    ads.loadRewarded("", AdRequest{},
                     [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    run(1.0F);
    std::optional<Reward> got;
    ad->show([&](const Reward& r) { got = r; });
    EXPECT_TRUE(ads.overlay()->model().closeOffered) << "a rewarded ad may be skipped";
    // 90 frames make 1.5 s, short of the 2 s countdown; the 36 frames that follow bring it to 2.1
    // s.
    run(1.5F);
    EXPECT_FALSE(got.has_value());
    run(0.6F);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->amount, 2.5);
    EXPECT_EQ(got->type, "route");
}

TEST_F(AdsSdk, DestroyTakesTheAdOffScreenAndSilencesIt) {
    auto ad = loadInterstitial();
    int closed = 0;
    ad->onFullScreenContentClosed = [&] { ++closed; };
    ad->show();
    AdOverlay* overlay = ads.overlay();
    ASSERT_NE(overlay, nullptr);
    // No frame runs between this and the next two checks, so the overlay has to go during the call
    // itself.
    ad->destroy();
    EXPECT_EQ(ads.overlay(), nullptr);
    EXPECT_FALSE(ad->canShow());
    // Gives a closed event that was wrongly queued the chance to arrive before the count is
    // checked.
    run(0.1F);
    EXPECT_EQ(closed, 0);
}

TEST_F(AdsSdk, ShowCanBeConfiguredToFail) {
    // Loading still succeeds under this setting; the failure appears only when the ad is shown.
    ads.settings().show = ShowOutcome::Fails;
    auto ad = loadInterstitial();
    std::string failed;
    ad->onFullScreenContentFailed = [&](const AdError& e) { failed = e.message; };
    ad->show();
    run(0.1F);
    EXPECT_EQ(failed, "The ad could not be presented.");
    EXPECT_EQ(ads.overlay(), nullptr);
}
