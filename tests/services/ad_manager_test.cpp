/*
 * Drives adManager through whole simulated starts, in which a World supplies the engine, the ads
 * SDK, preferences and captured log lines. The usual path is consent form, accept, SDK start and
 * one load of each ad kind, and time has to pass between these steps for the next to happen.
 * FirstRun brings a world to the end of that path for tests that need loaded ads. The others build
 * their own World, which lets them change settings or preferences before the manager is placed.
 * Worlds on the same folder share the stored consent, so a second one acts as a later start.
 */
#include "game/services/ads/ad_manager.h"

#include <gtest/gtest.h>

#include "sdk/ads/consent_controller.h"
#include "tests/services/services_world.h"

using game::adManager;
using sdk::ads::AdKind;
using servicestest::World;

namespace {

// The menu scene's part: the consent controller and the ad manager that points at it.
adManager& placeAdManager(World& w, const std::string& name = "AdManager") {
    // The controller sits on an object of its own, named for example AdManagerConsent, so a
    // manager that destroys its object does not take the controller along.
    engine::SceneObject& consent = w.engine.scene().createObject(name + "Consent");
    consent.add<sdk::ads::ConsentController>();
    engine::SceneObject& holder = w.engine.scene().createObject(name);
    auto& manager = holder.add<adManager>();
    // Callers run frames only after this returns, so the link is in place before the first one.
    manager.consentController = &consent;
    return manager;
}

class AdManagerTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir{"bb-ads"};
};

// A first run: the player is asked, accepts, and the SDK starts and loads both ads.
class FirstRun : public AdManagerTest {
  protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests can rely on a
    // manager that is fully started.
    void SetUp() override {
        manager = &placeAdManager(w);
        // One second covers the consent update and the opening of the form; the 1.5 seconds after
        // the answer cover the SDK start and both loads.
        w.run(1.0F);
        ASSERT_NE(w.ads->consent().dialog(), nullptr) << "consent form should be on screen";
        w.ads->consent().dialog()->accept();
        w.run(1.5F);
        // The state has three values: empty when no start is under way or done, false while
        // starting, true when complete.
        ASSERT_EQ(manager->initializationState(), std::optional<bool>(true));
    }
    // Uses dir, which the base class constructs first; on the way out the world closes before its
    // folder is removed.
    World w{dir.path()};
    adManager* manager = nullptr;
};

}  // namespace

TEST_F(AdManagerTest, ShowBeforeAnyLoadIsRefused) {
    World w(dir.path());
    adManager& m = placeAdManager(w);
    // One frame is enough for the manager to start but leaves the consent form unanswered, so no
    // ad can have been loaded.
    w.frames(1);
    m.ShowAd();
    m.ShowRewardAd();
    EXPECT_TRUE(w.hasError("Interstitial ad is not ready yet."));
    EXPECT_TRUE(w.hasError("Rewarded ad is not ready yet."));
    // lineIndex gives -1 for a line that was not logged: the refusal comes before any attempt to
    // show.
    EXPECT_EQ(w.lineIndex("Showing interstitial ad."), -1);
    EXPECT_EQ(w.ads->overlay(), nullptr);
    EXPECT_FALSE(m.RewardedAdLoadedStatus());
}

TEST_F(FirstRun, ConsentThenStartThenBothAdsLoadedOnce) {
    EXPECT_EQ(w.ads->startRequests(), 1);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Interstitial), 1);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Rewarded), 1);
    EXPECT_TRUE(w.ads->iosAppPauseOnBackground());
    EXPECT_TRUE(w.ads->raiseAdEventsOnMainThread());
    ASSERT_EQ(manager->testDeviceIds().size(), 2U);
    // The manager hands its own list to the SDK, and the simulator id stands first in it.
    EXPECT_EQ(w.ads->requestConfiguration().testDeviceIds, manager->testDeviceIds());
    EXPECT_EQ(manager->testDeviceIds()[0], sdk::ads::kSimulatorTestDeviceId);
    const int gathering = w.lineIndex("Mobile Ads: gathering consent.");
    const int updated = w.lineIndex("Mobile Ads: consent updated. Consent status: Obtained");
    const int init = w.lineIndex("Mobile Ads: initializing.");
    const int adapter = w.lineIndex("Adapter SimulatedNetwork is Ready");
    const int loading = w.lineIndex("Loading interstitial ad.");
    const int complete = w.lineIndex("Mobile Ads: initialization complete.");
    // Only the first index is checked against 0. A missing line has index -1 and would break the
    // rising chain, so the comparisons also prove that the others exist. Loading starts before the
    // completion line is logged.
    EXPECT_TRUE(gathering >= 0 && gathering < updated && updated < init && init < adapter &&
                adapter < loading && loading < complete)
        << gathering << " " << updated << " " << init << " " << adapter << " " << loading << " "
        << complete;
    EXPECT_TRUE(manager->RewardedAdLoadedStatus());
}

TEST_F(FirstRun, ShownInterstitialReportsItsEventsAndIsNotShownTwice) {
    manager->ShowAd();
    w.frames(1);
    ASSERT_NE(w.ads->overlay(), nullptr);
    // A refused close returns false and leaves the ad on screen, so the click below still reaches
    // it.
    EXPECT_FALSE(w.ads->overlay()->close()) << "interstitial close waits for the countdown";
    w.ads->overlay()->click();
    // Just over five seconds, enough for the countdown to end.
    w.run(5.1F);
    EXPECT_TRUE(w.ads->overlay()->close());
    // The closing takes effect in this frame: the overlay goes and the manager logs the closed
    // line checked below.
    w.frames(1);
    for (const char* line :
         {"Showing interstitial ad.", "Interstitial ad full screen content opened.",
          "Interstitial ad recorded an impression.", "Interstitial ad paid 1250 USD.",
          "Interstitial ad was clicked.", "Interstitial ad full screen content closed."}) {
        EXPECT_GE(w.lineIndex(line), 0) << line;
    }
    EXPECT_EQ(w.ads->overlay(), nullptr);
    // Showing uses the ad up, and no new one was loaded on close, so the second request is
    // refused.
    manager->ShowAd();
    EXPECT_TRUE(w.hasError("Interstitial ad is not ready yet."));
}

TEST_F(FirstRun, LoadWhileHeldDestroysFirst) {
    // Drops the lines of the first load, so both indices below belong to this LoadAd.
    w.capture.clear();
    manager->LoadAd();
    const int destroying = w.lineIndex("Destroying interstitial ad.");
    const int loading = w.lineIndex("Loading interstitial ad.");
    ASSERT_GE(destroying, 0);
    EXPECT_LT(destroying, loading);
    // Until the new one arrives nothing is held.
    manager->ShowAd();
    EXPECT_TRUE(w.hasError("Interstitial ad is not ready yet."));
    w.run(1.0F);
    // The id ends in 3 because the first run already made two loads, one of each kind, and this is
    // the third.
    EXPECT_GE(w.lineIndex("Interstitial ad loaded with response : " +
                          std::string("{ResponseId: sim-3, Format: interstitial, AdUnit: "
                                      "\"bb-app-pub-4821730956184420/7305918264\", Network: "
                                      "Simulated, TestAd: true}")),
              0);
}

// Follows two flags that change at different moments: isReward turns true with the impression,
// before any reward is granted, while isRewardAdOpen turns true on a click and false again on
// close.
TEST_F(FirstRun, RewardedFlagsFollowClickCloseAndImpression) {
    manager->LogResponseInfo();
    manager->ShowRewardAd();
    w.frames(1);
    EXPECT_TRUE(manager->isReward) << "the impression grants the route";
    EXPECT_FALSE(manager->isRewardAdOpen);
    ASSERT_NE(w.ads->overlay(), nullptr);
    w.ads->overlay()->click();
    w.frames(1);
    EXPECT_TRUE(manager->isRewardAdOpen);
    const int clicked = w.lineIndex("Rewarded ad was clicked.");
    // The click handler writes this line itself, directly after its own, while the ad is still on
    // screen.
    EXPECT_EQ(w.lineIndex("HandleRewardedAdClosed event received"), clicked + 1);
    // Just over fifteen seconds, long enough for the SDK to grant the reward; the next test closes
    // early and gets none.
    w.run(15.1F);
    EXPECT_GE(w.lineIndex("Rewarded ad granted a reward: 1 route"), 0);
    EXPECT_TRUE(w.ads->overlay()->close());
    w.frames(1);
    EXPECT_FALSE(manager->isRewardAdOpen);
    EXPECT_TRUE(manager->isReward) << "only route guidance clears it";
    EXPECT_FALSE(manager->RewardedAdLoadedStatus()) << "a shown ad is not shown again";
}

TEST_F(FirstRun, RewardedClosedWithoutClickLeavesOpenFlagFalse) {
    manager->ShowRewardAd();
    w.frames(1);
    // A rewarded ad can be closed at once, unlike an interstitial; closing early costs only the
    // reward.
    EXPECT_TRUE(w.ads->overlay()->close());
    w.frames(1);
    // The close finds nothing to clear, because without a click the flag was not set.
    EXPECT_FALSE(manager->isRewardAdOpen);
    EXPECT_GE(w.lineIndex("Rewarded ad full screen content closed."), 0);
    EXPECT_EQ(w.lineIndex("Rewarded ad granted a reward: 1 route"), -1)
        << "closed early: no reward";
}

TEST_F(AdManagerTest, NoAdStopsEveryInterstitialLoad) {
    World w(dir.path());
    // Set before the manager exists, so it holds for the automatic load after the SDK start as
    // well as for the explicit LoadAd below.
    w.prefs->set("NoAd", 1);
    adManager& m = placeAdManager(w);
    w.run(1.0F);
    w.ads->consent().dialog()->accept();
    w.run(1.5F);
    m.LoadAd();
    w.run(1.0F);
    EXPECT_EQ(w.lineIndex("Loading interstitial ad."), -1);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Interstitial), 0);
    // The preference covers interstitials only; the rewarded ad is still loaded.
    EXPECT_EQ(w.ads->loadRequests(AdKind::Rewarded), 1);
    m.ShowAd();
    EXPECT_TRUE(w.hasError("Interstitial ad is not ready yet."));
}

TEST_F(AdManagerTest, EarlierConsentStartsTheSdkOnceFromInit) {
    {
        // This world lives only to store an accepted answer in the folder; the one after the block
        // finds it there.
        World first(dir.path());
        placeAdManager(first);
        first.run(1.0F);
        first.ads->consent().dialog()->accept();
        first.run(1.0F);
    }
    World w(dir.path());
    adManager& m = placeAdManager(w);
    w.frames(1);
    // Started from Init, before the consent completion.
    EXPECT_EQ(m.initializationState(), std::optional<bool>(false));
    // A missing line would give -1 and pass this comparison too; the count further down is what
    // proves that the line was logged.
    EXPECT_LT(w.lineIndex("Mobile Ads: initializing."),
              w.lineIndex("Mobile Ads: gathering consent."));
    w.run(2.0F);
    EXPECT_EQ(w.ads->consent().dialog(), nullptr) << "an answered form is not shown again";
    EXPECT_GE(w.lineIndex("Mobile Ads: consent updated. Consent status: Obtained"), 0);
    // Both Init and the end of the consent gathering lead to a start, and together they may cause
    // only one. A second start would show up here and in the load counts.
    EXPECT_EQ(w.ads->startRequests(), 1);
    EXPECT_EQ(w.capture.count("Mobile Ads: initializing."), 1);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Interstitial), 1);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Rewarded), 1);
    EXPECT_EQ(w.capture.count("Loading interstitial ad."), 1);
}

TEST_F(AdManagerTest, DeclinedConsentNeverStartsTheSdk) {
    World w(dir.path());
    adManager& m = placeAdManager(w);
    w.run(1.0F);
    w.ads->consent().dialog()->decline();
    w.run(2.0F);
    EXPECT_FALSE(m.CanRequestAds());
    EXPECT_EQ(w.ads->startRequests(), 0);
    // Still empty after two more seconds, so the start was not even begun.
    EXPECT_EQ(m.initializationState(), std::nullopt);
}

TEST_F(AdManagerTest, ConsentErrorIsLoggedAndAnEarlierConsentStillStarts) {
    {
        World first(dir.path());
        placeAdManager(first);
        first.run(1.0F);
        // No time passes after the answer, so accepting must be enough to store it.
        first.ads->consent().dialog()->accept();
    }
    World w(dir.path());
    // Changed before the first frame, so the gathering of this run already meets the failing
    // update.
    w.ads->settings().consent.updateFails = true;
    adManager& m = placeAdManager(w);
    w.run(2.0F);
    EXPECT_TRUE(w.hasError(
        "Failed to gather consent with error: Consent information could not be updated."));
    // The stored answer is enough to start the SDK; the failed update is logged but does not stop
    // or repeat the start.
    EXPECT_EQ(m.initializationState(), std::optional<bool>(true));
    EXPECT_EQ(w.ads->startRequests(), 1);
}

TEST_F(AdManagerTest, StatusWithoutAdapterMapCompletesButLoadsNothing) {
    World w(dir.path());
    // The start reports success but names no adapters, and the manager loads ads only when it has
    // that map.
    w.ads->settings().startup = sdk::ads::StartupOutcome::NoAdapterMap;
    adManager& m = placeAdManager(w);
    w.run(1.0F);
    w.ads->consent().dialog()->accept();
    w.run(1.5F);
    EXPECT_EQ(m.initializationState(), std::optional<bool>(true));
    EXPECT_GE(w.lineIndex("Mobile Ads: initialization complete."), 0);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Interstitial), 0);
    EXPECT_EQ(w.ads->loadRequests(AdKind::Rewarded), 0);
}

TEST_F(AdManagerTest, StartWithoutStatusReopensTheStart) {
    World w(dir.path());
    w.ads->settings().startup = sdk::ads::StartupOutcome::NoStatus;
    adManager& m = placeAdManager(w);
    w.run(1.0F);
    w.ads->consent().dialog()->accept();
    w.run(1.5F);
    EXPECT_TRUE(w.hasError("Mobile Ads: initialization failed."));
    // The failed start puts the state back to empty instead of leaving it at false, which lets the
    // Init below try again.
    EXPECT_EQ(m.initializationState(), std::nullopt);
    w.ads->settings().startup = sdk::ads::StartupOutcome::Adapters;
    m.Init();
    w.run(1.0F);
    // Two in all: the failed start and the repeated one.
    EXPECT_EQ(w.ads->startRequests(), 2);
    EXPECT_EQ(m.initializationState(), std::optional<bool>(true));
}

TEST_F(AdManagerTest, LoadFailuresAreLoggedAndHoldNothing) {
    // One outcome is set for both ad kinds, so each case expects a line from each.
    struct Case {
        sdk::ads::LoadOutcome outcome;
        const char* interstitialLine;
        const char* rewardedLine;
    };
    const Case cases[] = {
        {sdk::ads::LoadOutcome::Error, "Interstitial ad failed to load an ad with error : No fill.",
         "Rewarded ad failed to load an ad with error : No fill."},
        {sdk::ads::LoadOutcome::Nothing,
         "Unexpected error: Interstitial load event fired with null ad and null error.",
         "Unexpected error: Rewarded load event fired with null ad and null error."},
    };
    for (const Case& c : cases) {
        // A folder for each case, because an answer stored by the first would keep the form closed
        // in the second, and dialog() would then be null when accept is called.
        testsupport::TempDir own("bb-ads-load");
        World w(own.path());
        w.ads->settings().interstitial.outcome = c.outcome;
        w.ads->settings().rewarded.outcome = c.outcome;
        adManager& m = placeAdManager(w);
        w.run(1.0F);
        w.ads->consent().dialog()->accept();
        w.run(1.5F);
        EXPECT_TRUE(w.hasError(c.interstitialLine)) << c.interstitialLine;
        EXPECT_TRUE(w.hasError(c.rewardedLine)) << c.rewardedLine;
        EXPECT_FALSE(m.RewardedAdLoadedStatus());
        // A failed load must leave no ad behind, so showing is refused as if nothing had been
        // requested.
        m.ShowAd();
        EXPECT_TRUE(w.hasError("Interstitial ad is not ready yet."));
    }
}

TEST_F(AdManagerTest, SecondManagerDestroysItsOwnObject) {
    World w(dir.path());
    adManager& first = placeAdManager(w, "First");
    w.frames(1);
    // The manager's object survives this clearing, which is how a second one can meet it when the
    // menu is loaded again.
    w.engine.scene().clearForLoad();  // the menu goes; the manager stays
    EXPECT_EQ(adManager::Instance(w.engine), &first);
    placeAdManager(w, "Second");
    w.frames(1);
    // The later manager gives way: its object is gone after one frame and Instance still returns
    // the first.
    EXPECT_EQ(w.engine.scene().findByName("Second"), nullptr);
    EXPECT_EQ(adManager::Instance(w.engine), &first);
    EXPECT_EQ(w.capture.count("Mobile Ads: gathering consent."), 1) << "the duplicate never starts";
}

TEST_F(AdManagerTest, MissingConsentControllerIsAnErrorLineNotACrash) {
    World w(dir.path());
    w.engine.scene().createObject("Lonely").add<adManager>();
    w.frames(2);
    // Exactly one error over two frames, so the missing controller is not reported again on every
    // frame.
    EXPECT_EQ(w.capture.countLevel(engine::LogLevel::Error), 1);
}
