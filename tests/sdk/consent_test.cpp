/*
 * Exercises the consent flow of the ads SDK against an answer file in a temporary folder and
 * checks whether ads may be requested after each outcome. Most tests build a Run, call gather to
 * update and open the form, then answer through the dialog, which completes the waiting callback.
 * A second Run on the same file stands for the next start of the game. The last test takes the
 * path through the engine, where ConsentController drives the flow and frames move the time.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "sdk/ads/consent_controller.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/register.h"
#include "tests/temp_dir.h"

using namespace sdk::ads;

namespace {

class Consent : public ::testing::Test {
  protected:
    struct Run {
        Run(engine::ConsoleLog& log, const std::filesystem::path& file, AdsSettings settings = {})
            : ads(log, std::move(settings), file) {
            ads.setRaiseAdEventsOnMainThread(true);
        }
        void run(float seconds) {
            // Adding a half rounds to the nearest frame, so float error cannot lose one: 1.0
            // second gives 60.5, cut to 60 steps.
            for (int i = 0; i < static_cast<int>(seconds * 60.0F + 0.5F); ++i) {
                now += 1.0 / 60;
                ads.advance(now, 1.0F / 60);
            }
        }
        // Update, then the form if needed; returns how often and with what the callback ran.
        std::vector<std::optional<std::string>> gather() {
            // Shared because the callbacks can outlive this call: while the form waits for the
            // player, the result arrives only after gather has returned, and the test then reads
            // it through pending.
            auto results = std::make_shared<std::vector<std::optional<std::string>>>();
            ads.consent().requestInfoUpdate([this, results](std::optional<std::string> e) {
                if (e) {
                    // An error ends the gathering without a form, so either path adds one entry.
                    results->push_back(e);
                    return;
                }
                ads.consent().loadAndShowFormIfRequired(
                    [results](std::optional<std::string> e2) { results->push_back(e2); });
            });
            run(1.0F);
            pending = results;
            // A copy taken after one second; empty means that the form is still open, and later
            // results show up only in pending.
            return *results;
        }
        MobileAds ads;
        double now = 0.0;
        std::shared_ptr<std::vector<std::optional<std::string>>> pending;
    };
    testsupport::TempDir dir{"bb-consent"};
    // The same path for every Run of a test, which is what carries an answer from one to the next.
    std::filesystem::path file() const { return dir.path() / "ads_consent"; }
    engine::ConsoleLog log;
};

}  // namespace

TEST_F(Consent, AcceptedAnswerHoldsInTheNextRun) {
    {
        Run first(log, file());
        EXPECT_FALSE(first.ads.consent().canRequestAds());
        EXPECT_TRUE(first.gather().empty()) << "waits for the player";
        ConsentDialog* dialog = first.ads.consent().dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->model().choices.size(), 2U);
        EXPECT_EQ(dialog->model().choices[0].first, ConsentChoice::Accept);
        dialog->accept();
        // One nullopt means completed once and without an error; accept runs the callback
        // directly, with no frame in between.
        EXPECT_EQ(*first.pending, (std::vector<std::optional<std::string>>{std::nullopt}));
        EXPECT_TRUE(first.ads.consent().canRequestAds());
        EXPECT_EQ(first.ads.consent().status(), ConsentStatus::Obtained);
    }
    Run second(log, file());
    EXPECT_TRUE(second.ads.consent().canRequestAds()) << "true at start-up after an earlier yes";
    EXPECT_EQ(second.gather().size(), 1U);
    EXPECT_EQ(second.ads.consent().dialog(), nullptr);
}

TEST_F(Consent, DeclineRefusesAdsAndPrivacyOptionsChangeTheAnswer) {
    Run r(log, file());
    r.gather();
    r.ads.consent().dialog()->decline();
    EXPECT_FALSE(r.ads.consent().canRequestAds());
    EXPECT_TRUE(r.ads.consent().privacyOptionsRequired());
    // The callback holds this by reference, so it has to outlive the form.
    std::vector<std::optional<std::string>> results;
    r.ads.consent().showPrivacyOptionsForm(
        [&](std::optional<std::string> e) { results.push_back(e); });
    // No time has passed since the call, so the privacy form must open at once, although an answer
    // is already stored.
    ASSERT_NE(r.ads.consent().dialog(), nullptr);
    r.ads.consent().dialog()->accept();
    EXPECT_EQ(results.size(), 1U);
    EXPECT_TRUE(r.ads.consent().canRequestAds());
    // A fresh store reads the file itself, which shows that the new answer was saved while the SDK
    // was still running.
    EXPECT_EQ(ConsentStore(file()).answer(), ConsentAnswer::Accepted);
}

TEST_F(Consent, NotRequiredRegionNeedsNoForm) {
    AdsSettings s;
    s.consent.formRequired = false;
    Run r(log, file(), s);
    // Completes within gather's one second because nobody has to answer.
    EXPECT_EQ(r.gather().size(), 1U);
    EXPECT_EQ(r.ads.consent().dialog(), nullptr);
    EXPECT_EQ(r.ads.consent().status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(r.ads.consent().canRequestAds());
}

TEST_F(Consent, UpdateErrorCompletesOnceWithItsText) {
    AdsSettings s;
    s.consent.updateFails = true;
    s.consent.updateError = "offline";
    Run r(log, file(), s);
    EXPECT_EQ(r.gather(), (std::vector<std::optional<std::string>>{std::string("offline")}));
    EXPECT_FALSE(r.ads.consent().canRequestAds());
}

TEST_F(Consent, DamagedAnswerFileAsksAgain) {
    { std::ofstream(file()) << "\x01garbage"; }
    // The stream above was a temporary, so its bytes are in the file before the SDK opens it.
    Run r(log, file());
    EXPECT_FALSE(r.ads.consent().canRequestAds());
    r.gather();
    EXPECT_NE(r.ads.consent().dialog(), nullptr);
}

TEST_F(Consent, ControllerCompletesExactlyOnceAndRefusesASecondGathering) {
    engine::EngineOptions options;
    options.dataDir = dir.path();
    engine::Engine e(options);
    MobileAds& ads = registerAdsSdk(e);
    auto& controller = e.scene().createObject("Consent").add<ConsentController>();
    std::vector<std::optional<std::string>> first;
    std::vector<std::optional<std::string>> second;
    controller.gatherConsent([&](std::optional<std::string> err) { first.push_back(err); });
    controller.gatherConsent([&](std::optional<std::string> err) { second.push_back(err); });
    // The refusal comes inside the second call, before any frame, and leaves the first gathering
    // running.
    EXPECT_EQ(second, (std::vector<std::optional<std::string>>{
                          std::string("Consent gathering is already in progress.")}));
    for (int i = 0; i < 60; ++i) e.runFrame(1.0F / 60);
    ASSERT_NE(ads.consent().dialog(), nullptr);
    ads.consent().dialog()->accept();
    ads.consent().dialog();  // answered: gone
    for (int i = 0; i < 60; ++i) e.runFrame(1.0F / 60);
    // Still one entry after another second of frames: the refused call and the later frames add no
    // second completion.
    EXPECT_EQ(first, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_TRUE(controller.canRequestAds());
    EXPECT_FALSE(controller.gathering());
}
