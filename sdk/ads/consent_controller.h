#pragma once
// The consent controller placed in a scene: gathers consent for the game (update the consent
// information, then show the form when an answer is needed) and reopens the privacy options from
// a menu button ("ShowPrivacyOptionsForm").
#include <functional>
#include <optional>
#include <string>

#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace sdk::ads {

class ConsentService;

class ConsentController : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ConsentController>& b);

    // Calls `onComplete` exactly once: with no text when consent has been gathered, or with
    // the error's message. A second gathering while one runs completes with an error.
    void gatherConsent(std::function<void(std::optional<std::string>)> onComplete);
    bool canRequestAds() const;
    bool gathering() const;
    void ShowPrivacyOptionsForm();

  private:
    ConsentService& service() const;
};

}  // namespace sdk::ads
