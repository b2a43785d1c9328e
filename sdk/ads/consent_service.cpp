/*
 * Plays the consent flow from the settings and the stored answer. requestInfoUpdate() works out
 * the status, loadAndShowFormIfRequired() acts on it, and openForm() puts up the dialog whose
 * answer is saved. The status starts as Unknown in each run and needs an update, while the answer
 * comes from the store. Outcomes that need no form are handed to later() rather than reported
 * inside the call.
 */
#include "sdk/ads/consent_service.h"

#include "sdk/ads/ads_settings.h"
#include "sdk/ads/delivery.h"

namespace sdk::ads {

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

// Delivery and settings are kept by reference and must outlive the service; the settings are read
// anew at each use.
ConsentService::ConsentService(Delivery& delivery, const AdsSettings& settings,
                               std::filesystem::path file)
    : delivery_(delivery), settings_(settings), store_(std::move(file)) {}

void ConsentService::later(std::function<void()> task, bool network) {
    // Timed work runs on the main thread whatever the ad event option says; only a trip to
    // the network takes the simulated latency.
    delivery_.after(network ? settings_.latencySeconds : 0.0, std::move(task));
}

void ConsentService::requestInfoUpdate(ConsentCallback done) {
    later(
        [this, done = std::move(done)] {
            const ConsentSettings& c = settings_.consent;
            // A failed update leaves the status as it was.
            if (c.updateFails) {
                done(c.updateError);
                return;
            }
            if (!c.formRequired) {
                status_ = ConsentStatus::NotRequired;
            } else {
                // Obtained means answered, not agreed: a stored refusal counts too, so the form
                // does not come back on the next run.
                status_ = store_.answer() == ConsentAnswer::None ? ConsentStatus::Required
                                                                 : ConsentStatus::Obtained;
            }
            done(std::nullopt);
        },
        true);
}

bool ConsentService::canRequestAds() const {
    if (status_ == ConsentStatus::NotRequired) return true;
    // An acceptance from an earlier run suffices even before an update. A refusal gives false
    // although the status is Obtained.
    return store_.answer() == ConsentAnswer::Accepted;
}

void ConsentService::loadAndShowFormIfRequired(ConsentCallback done) {
    // Unknown also takes this path, so calling this before an update has succeeded completes
    // without an error and without a form.
    if (status_ != ConsentStatus::Required) {
        later([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    openForm(std::move(done));
}

bool ConsentService::privacyOptionsRequired() const {
    // While the status is still Unknown, the setting alone decides.
    return settings_.consent.formRequired && status_ != ConsentStatus::NotRequired;
}

void ConsentService::showPrivacyOptionsForm(ConsentCallback done) {
    if (!privacyOptionsRequired()) {
        later([done = std::move(done)] { done("Privacy options are not required."); });
        return;
    }
    openForm(std::move(done));
}

void ConsentService::openForm(ConsentCallback done) {
    // dialog_ doubles as the mark that a form is on screen, which limits the service to one at a
    // time.
    if (dialog_) {
        later([done = std::move(done)] { done("A consent form is already on screen."); });
        return;
    }
    const ConsentSettings& c = settings_.consent;
    ConsentDialogModel model{
        c.title,
        c.message,
        {{ConsentChoice::Accept, c.acceptText}, {ConsentChoice::Decline, c.declineText}}};
    dialog_ = std::make_shared<ConsentDialog>(
        std::move(model), [this, done = std::move(done)](ConsentChoice choice) {
            // Answer and status are updated before anyone is told, so the listener and `done` both
            // see the new state.
            store_.save(choice == ConsentChoice::Accept ? ConsentAnswer::Accepted
                                                        : ConsentAnswer::Declined);
            status_ = ConsentStatus::Obtained;
            // This destroys the dialog within its own choose(), which touches none of its members
            // after the callback. It comes before the calls below so that the listener finds no
            // dialog and `done` may open another form.
            dialog_.reset();
            if (listener_) listener_();
            done(std::nullopt);
        });
    // Tells the view that a form has appeared; the call in the lambda tells it that the form has
    // gone.
    if (listener_) listener_();
}

}  // namespace sdk::ads
