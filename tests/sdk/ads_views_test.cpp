// The consent form and the full-screen ad as the player meets them: real UI module, touches
// injected through the input queue, latency and countdown driven on the engine clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/script.h"
#include "engine/input/module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/consent_controller.h"
#include "sdk/ads/consent_store.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/register.h"
#include "sdk/ads/views/ad_overlay_view.h"
#include "sdk/ads/views/consent_dialog_view.h"
#include "sdk/ads/views/view_host.h"
#include "tests/temp_dir.h"

using namespace sdk::ads;

namespace {

// Stands for the game: counts presses of its own button.
class GameButtonTarget : public engine::Script {
  public:
    // Makes Ping callable by name, which is how the button's operation string reaches it.
    static void reflect(engine::ClassBuilder<GameButtonTarget>& b) {
        b.op("Ping", &GameButtonTarget::Ping);
    }
    void Ping() { ++presses; }
    int presses = 0;
};

// Points the engine at the test's own directory, so that stored consent neither leaks between
// tests nor touches real data.
engine::EngineOptions optionsFor(const std::filesystem::path& dataDir) {
    engine::EngineOptions o;
    o.dataDir = dataDir;
    return o;
}

// Builds an engine with input, UI and the ad SDK, plus a small game scene with one button and a
// consent controller. Tests act through gather, loadInterstitial and press, let frames pass, and
// then look at the views that the host service holds. The game's button serves as a probe: if a
// tap on it no longer counts, a view is covering the screen.
class AdsViews : public ::testing::Test {
  protected:
    AdsViews() {
        engine::registerInputModule(engine);
        engine::registerUiModule(engine);
        // The SDK is registered after the input and UI modules that its views rely on.
        ads = &registerAdsSdk(engine);
        ads->setRaiseAdEventsOnMainThread(true);
        // The type has to be known under a name before the button can call one of its operations.
        engine.types().add<GameButtonTarget>("GameButtonTarget");

        // The game's own UI: a canvas with a button near the bottom-left corner, outside the
        // consent panel and the ad's click target, so only the views' full-screen covers lie
        // over it.
        auto& canvas = engine.scene().createObject("GameCanvas");
        canvas.add<engine::Canvas>();
        gameButton = &engine.scene().createObject("GameButton", &canvas);
        auto& rect = gameButton->add<engine::UiRect>();
        rect.setAnchors(engine::Vec3{0.0F}, engine::Vec3{0.0F});
        // Both anchors are the same point, so the offsets alone give the size: 240 - 40 = 200 wide
        // and 1040 - 960 = 80 high.
        rect.setOffsets(engine::Vec3{40.0F, 960.0F, 0.0F}, engine::Vec3{240.0F, 1040.0F, 0.0F});
        gameButton->add<engine::Image>();
        gameTarget = &gameButton->add<GameButtonTarget>();
        auto& button = gameButton->add<engine::Button>();
        // The button finds its action by object and name: Ping on the script that sits on this
        // same object.
        button.target = gameButton;
        button.operation = "Ping";
        controller = &engine.scene().createObject("Consent").add<ConsentController>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60);
    }
    // Rounds to the nearest whole frame, so 1.0 s is 60 frames.
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0F + 0.5F)); }
    // A finger tap on the object's button; it takes effect within two frames.
    bool press(engine::SceneObject& object) {
        // The result says whether the button could be tapped on screen, not whether the tap had an
        // effect. A covered or disabled button can still give true, so tests check the effect
        // separately.
        const bool onScreen = engine::pressButton(engine, object);
        frames(2);
        return onScreen;
    }
    // Whether a tap on the game's button reaches it.
    bool gameButtonReachable() {
        // Compares the count before and after instead of trusting press, since a cover takes the
        // tap without any error. When the button is reachable, this call itself adds a press.
        const int before = gameTarget->presses;
        press(*gameButton);
        return gameTarget->presses > before;
    }

    AdsViewHost& host() { return engine.service<AdsViewHost>(); }
    // The view is missing until a form is first needed and is afterwards hidden rather than
    // removed, so both the pointer and the active state have to be checked.
    bool consentShown() {
        auto* view = host().consentView();
        return view && view->object().activeInHierarchy();
    }
    bool overlayShown() {
        auto* view = host().overlayView();
        return view && view->object().activeInHierarchy();
    }
    static std::string textOf(const engine::ObjectRef& o) { return o->get<engine::Label>().text(); }

    // Gathers consent as the game does; the form is on screen afterwards.
    void gather() {
        // Completions are collected in results, which stays empty until the player answers. The
        // frames that follow let the latency pass so that the form can appear.
        controller->gatherConsent([this](std::optional<std::string> e) { results.push_back(e); });
        run(1.0F);
    }

    std::shared_ptr<InterstitialAd> loadInterstitial() {
        // Filled by reference from the callback, which must run within the second stepped below;
        // stays null if no ad comes.
        std::shared_ptr<InterstitialAd> got;
        ads->loadInterstitial("unit", AdRequest{},
                              [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
                                  got = std::move(ad);
                              });
        run(1.0F);
        return got;
    }

    // Declared before the engine, so the directory exists when the engine starts and is deleted
    // only after the engine has been destroyed.
    testsupport::TempDir dir{"bb-ads-views"};
    engine::Engine engine{optionsFor(dir.path())};
    // Listens from the moment the engine is built, so errors logged while the fixture sets itself
    // up are counted as well.
    engine::LogCapture capture{engine.log()};
    MobileAds* ads = nullptr;
    ConsentController* controller = nullptr;
    engine::SceneObject* gameButton = nullptr;
    GameButtonTarget* gameTarget = nullptr;
    std::vector<std::optional<std::string>> results;
};

// One answer the player can give: the button pressed, what must then be stored, and whether ads
// may be requested afterwards.
struct AnswerCase {
    const char* button;
    ConsentAnswer stored;
    bool adsAllowed;
};

// GoogleTest finds this by its name and argument type and prints the button's name for a case
// instead of its raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.button;
}

// AdsViews already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConsentAnswers : public AdsViews, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswers, RequiredFormShowsTheDialogAndThePressedAnswerIsStored) {
    EXPECT_EQ(host().consentView(), nullptr) << "no view before a form is needed";
    gather();
    ASSERT_TRUE(consentShown());
    EXPECT_TRUE(results.empty()) << "gathering waits for the player";
    const ConsentSettings& texts = ads->settings().consent;
    ConsentDialogView& view = *host().consentView();
    EXPECT_EQ(textOf(view.title), texts.title);
    EXPECT_EQ(textOf(view.message), texts.message);
    EXPECT_EQ(textOf(view.acceptButton), texts.acceptText);
    EXPECT_EQ(textOf(view.declineButton), texts.declineText);
    EXPECT_FALSE(gameButtonReachable()) << "the form covers the game";

    // Compares as std::string because two const char pointers would be compared by address, not by
    // text.
    engine::SceneObject& button =
        GetParam().button == std::string("AcceptButton") ? *view.acceptButton : *view.declineButton;
    ASSERT_TRUE(press(button));
    EXPECT_FALSE(consentShown());
    // Exactly one completion, and nullopt in it means there was no error. Declining is an answer
    // too, not a failure.
    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(controller->canRequestAds(), GetParam().adsAllowed);
    // Opens a second store on the same path, so the answer is read from disk and not from the
    // controller's memory.
    EXPECT_EQ(ConsentStore(dir.path() / "ads_consent").answer(), GetParam().stored)
        << "the answer holds in the next run";
    EXPECT_TRUE(gameButtonReachable());
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ConsentAnswers,
    ::testing::Values(AnswerCase{"AcceptButton", ConsentAnswer::Accepted, true},
                      AnswerCase{"DeclineButton", ConsentAnswer::Declined, false}));

TEST_F(AdsViews, PrivacyOptionsEntryReopensTheDialogAfterASceneLoad) {
    gather();
    // Declining first gives the reopened dialog something to change: ads are refused here and
    // allowed at the end.
    ASSERT_TRUE(press(*host().consentView()->declineButton));
    ASSERT_FALSE(controller->canRequestAds());

    // The menu's privacy entry in the next scene: a button calling the controller.
    engine.scene().clearForLoad();
    auto& canvas = engine.scene().createObject("MenuCanvas");
    canvas.add<engine::Canvas>();
    auto& entry = engine.scene().createObject("PrivacyButton", &canvas);
    entry.add<engine::UiRect>();
    entry.add<engine::Image>();
    // The controller sits on the button's own object because the button calls its operation on
    // that object.
    entry.add<ConsentController>();
    auto& button = entry.add<engine::Button>();
    button.target = &entry;
    button.operation = "ShowPrivacyOptionsForm";

    ASSERT_NE(host().consentView(), nullptr) << "the view is kept across scene loads";
    ASSERT_TRUE(press(entry));
    ASSERT_TRUE(consentShown());
    ASSERT_TRUE(press(*host().consentView()->acceptButton));
    EXPECT_FALSE(consentShown());
    // Asks the SDK itself, as the fixture's controller belonged to the scene that was cleared.
    EXPECT_TRUE(ads->consent().canRequestAds());
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

TEST_F(AdsViews, InterstitialCloseWaitsForTheCountdownAndTheClickTargetClicks) {
    auto ad = loadInterstitial();
    ASSERT_NE(ad, nullptr);
    int clicked = 0;
    int closed = 0;
    ad->onClicked = [&] { ++clicked; };
    ad->onFullScreenContentClosed = [&] { ++closed; };
    ad->show();
    // The view follows the SDK's overlay from frame to frame, so one frame must run before it can
    // be seen.
    frames(1);
    ASSERT_TRUE(overlayShown());
    const OverlaySettings& texts = ads->settings().overlay;
    AdOverlayView& view = *host().overlayView();
    EXPECT_EQ(textOf(view.title), texts.interstitialTitle);
    EXPECT_EQ(textOf(view.text), ad->responseInfo());
    EXPECT_EQ(textOf(view.callToAction), texts.clickText);
    EXPECT_EQ(textOf(view.countdown), "You can close this ad in 5 s");
    EXPECT_FALSE(gameButtonReachable()) << "the ad covers the game";

    // The tap lands, so press gives true, yet the button is not interactable and the ad stays
    // open.
    ASSERT_TRUE(press(*view.closeButton));
    EXPECT_TRUE(overlayShown()) << "closing is not offered during the countdown";
    EXPECT_FALSE(view.closeButton->get<engine::Button>().interactable);
    // The click target works during the countdown, and using it must not close the ad.
    ASSERT_TRUE(press(*view.clickTarget));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(closed, 0);

    run(1.0F);
    // The seconds are rounded up. One frame, three taps of two frames each and this second make 67
    // frames, about 1.1 s, so roughly 3.9 s of the 5 remain and the text says 4.
    EXPECT_EQ(textOf(view.countdown), "You can close this ad in 4 s");
    // Runs the full countdown again on top of the time already spent, so the ad is past its end
    // however many frames the steps above took.
    run(ads->settings().interstitial.countdownSeconds);
    EXPECT_TRUE(view.closeButton->get<engine::Button>().interactable);
    EXPECT_EQ(textOf(view.countdown), "");
    ASSERT_TRUE(press(*view.closeButton));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(closed, 1);
    // Still one: the tap on the close button must not also count as a click on the ad.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(ads->overlay(), nullptr);
    EXPECT_TRUE(gameButtonReachable());
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

TEST_F(AdsViews, RewardedAdMayBeClosedAtOnceAndShowsTheEarnedReward) {
    ads->settings().rewarded.countdownSeconds = 2.0F;
    std::shared_ptr<RewardedAd> ad;
    ads->loadRewarded("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, auto) { ad = a; });
    run(1.0F);
    ASSERT_NE(ad, nullptr);
    int rewards = 0;
    ad->show([&](const Reward&) { ++rewards; });
    frames(1);
    ASSERT_TRUE(overlayShown());
    AdOverlayView& view = *host().overlayView();
    EXPECT_EQ(textOf(view.title), ads->settings().overlay.rewardedTitle);
    // One frame has passed, so slightly less than 2 s remain, and rounding up still shows 2.
    EXPECT_EQ(textOf(view.countdown), "Reward in 2 s");
    EXPECT_TRUE(view.closeButton->get<engine::Button>().interactable);
    // Together with the frame already run this goes just past the 2 s countdown, so the reward is
    // given while the ad is still open.
    run(2.0F);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(textOf(view.countdown), ads->settings().overlay.rewardEarned);
    ASSERT_TRUE(press(*view.closeButton));
    EXPECT_FALSE(overlayShown());
}

TEST_F(AdsViews, OverlayTextsComeFromTheSettings) {
    // A reference to the live settings, changed before the ad is shown so that the view picks the
    // texts up.
    OverlaySettings& texts = ads->settings().overlay;
    // The placeholder appears twice to check that both places are filled, not just the first.
    texts.interstitialCountdown = "{seconds} / {seconds}";
    texts.closeText = "Skip";
    auto ad = loadInterstitial();
    ad->show();
    frames(1);
    AdOverlayView& view = *host().overlayView();
    EXPECT_EQ(textOf(view.countdown), "5 / 5");
    EXPECT_EQ(textOf(view.closeButton), "Skip");
}

TEST_F(AdsViews, DestroyedAdTakesItsOverlayAway) {
    auto ad = loadInterstitial();
    ad->show();
    frames(1);
    ASSERT_TRUE(overlayShown());
    // No frame runs before the next check, so the view has to be hidden by the time destroy
    // returns.
    ad->destroy();
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(gameButtonReachable());
}

}  // namespace

TEST_F(AdsViews, ShownAdHoldsGameTimeAndGivesTheGameItsTimeScaleBack) {
    engine::Clock& clock = engine.clock();
    // Both settings run on the same engine, so the second round also shows that the first left
    // nothing behind.
    for (const bool pauseOnBackground : {true, false}) {
        ads->setIosAppPauseOnBackground(pauseOnBackground);
        // An unusual scale on purpose: restoring a plain 1 afterwards would be caught.
        clock.setTimeScale(0.0001F);  // as after a capture by the farmer
        auto ad = loadInterstitial();
        ASSERT_NE(ad, nullptr);
        ad->show();
        frames(1);
        ASSERT_TRUE(overlayShown());
        // With pausing on, game time stops at 0; with it off, the game's scale is left alone.
        EXPECT_FLOAT_EQ(clock.timeScale(), pauseOnBackground ? 0.0F : 0.0001F);
        // The countdown must finish although the time scale is 0 or nearly so, which means it runs
        // on unscaled time. The extra 0.1 s keeps the end clear of rounding.
        run(ads->settings().interstitial.countdownSeconds + 0.1F);
        ASSERT_TRUE(press(*host().overlayView()->closeButton));
        frames(1);
        EXPECT_FALSE(overlayShown());
        EXPECT_FLOAT_EQ(clock.timeScale(), 0.0001F) << "the game's own scale comes back";
    }
}
