#pragma once
// The consent service: updates the consent information (does this player need to answer?),
// shows the consent form when an answer is needed, keeps the answer across runs, says whether
// ads may be requested, and offers the privacy options form to change the answer later. Its
// completions run on the main thread, like the real service's.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/consent_dialog.h"
#include "sdk/ads/consent_store.h"

namespace sdk::ads {

class Delivery;
struct AdsSettings;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consentStatusName(ConsentStatus status);

// Completion with no text on success, or the error's message.
using ConsentCallback = std::function<void(std::optional<std::string>)>;

class ConsentService {
  public:
    ConsentService(Delivery& delivery, const AdsSettings& settings, std::filesystem::path file);

    void requestInfoUpdate(ConsentCallback done);
    ConsentStatus status() const { return status_; }
    ConsentAnswer answer() const { return store_.answer(); }
    // Puts back the answer an earlier run left (a replay starting where its recording did).
    void restoreAnswer(ConsentAnswer answer) { store_.save(answer); }
    // True when the player accepted (in this run or an earlier one) or needs not answer.
    bool canRequestAds() const;
    // Shows the consent form when the status is Required; completes once it is answered.
    void loadAndShowFormIfRequired(ConsentCallback done);
    // Whether the menu should offer the privacy options entry.
    bool privacyOptionsRequired() const;
    void showPrivacyOptionsForm(ConsentCallback done);

    // The form on screen, if any, and a listener a view uses to redraw.
    ConsentDialog* dialog() const { return dialog_.get(); }
    void setDialogListener(std::function<void()> listener) { listener_ = std::move(listener); }

  private:
    void openForm(ConsentCallback done);
    void later(std::function<void()> task, bool network = false);

    Delivery& delivery_;
    const AdsSettings& settings_;
    ConsentStore store_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::shared_ptr<ConsentDialog> dialog_;
    std::function<void()> listener_;
};

}  // namespace sdk::ads
