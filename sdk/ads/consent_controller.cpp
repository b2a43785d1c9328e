/*
 * Lets a scene drive the consent service. gatherConsent() chains the information update and the
 * form, then reports to its caller, while the other methods pass straight through to the service.
 * The running flag is kept with the engine's services, so every controller of one engine shares it
 * and two of them cannot gather at once.
 */
#include "sdk/ads/consent_controller.h"

#include <memory>

#include "engine/core/engine.h"
#include "sdk/ads/mobile_ads.h"

namespace sdk::ads {

namespace {
// Whether a gathering runs, per service: the controller's object may go with its scene before
// the service answers, and the answer must still reach the caller.
struct GatherState {
    bool running = false;
};
}  // namespace

void ConsentController::reflect(engine::ClassBuilder<ConsentController>& b) {
    b.op("ShowPrivacyOptionsForm", &ConsentController::ShowPrivacyOptionsForm);
}

ConsentService& ConsentController::service() const {
    return engine().service<MobileAds>().consent();
}

bool ConsentController::gathering() const {
    // Before the first gathering there is no state yet; asking reads that as false and does not
    // create it.
    const auto* state = engine().findService<GatherState>();
    return state && state->running;
}

bool ConsentController::canRequestAds() const {
    return service().canRequestAds();
}

void ConsentController::gatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
    auto* state = engine().findService<GatherState>();
    if (!state) state = &engine().addService(std::make_unique<GatherState>());
    ConsentService& consent = service();
    if (state->running) {
        // The refusal is reported at once, inside this call, and leaves the flag to the gathering
        // that owns it.
        onComplete("Consent gathering is already in progress.");
        return;
    }
    state->running = true;
    auto finish = [state, done = std::move(onComplete)](std::optional<std::string> error) {
        // Cleared before the caller is told, so that its completion may start another gathering
        // straight away.
        state->running = false;
        done(std::move(error));
    };
    consent.requestInfoUpdate([&consent, finish](std::optional<std::string> error) {
        if (error) {
            finish(std::move(error));
            return;
        }
        consent.loadAndShowFormIfRequired(finish);
    });
}

void ConsentController::ShowPrivacyOptionsForm() {
    // The log is fetched now because the lambda must not capture `this`: the player may answer
    // after the controller is gone.
    engine::ConsoleLog& console = log();
    service().showPrivacyOptionsForm([&console](std::optional<std::string> error) {
        if (error) console.warning("Privacy options: " + *error);
    });
}

}  // namespace sdk::ads
