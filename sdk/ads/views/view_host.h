#pragma once
// Puts the SDK's presenters on screen. It listens to the consent service and the ad overlay and,
// the first time one has something to show, builds its view as a root object kept across scene
// loads: a form or an ad outlives the scene that opened it (the game's ad script survives
// loads too), and every scene gets the views without any scene content. A view destroyed by
// someone else is built again when next needed. Engines without the UI module (logic-only
// tests) get no views; the presenters work the same.
#include "engine/core/object_ref.h"

namespace engine {
class Engine;
}

namespace sdk::ads {

class MobileAds;
class ConsentDialogView;
class AdOverlayView;

class AdsViewHost {
  public:
    // Installs itself as the SDK's dialog and overlay listener.
    AdsViewHost(engine::Engine& engine, MobileAds& ads);
    AdsViewHost(const AdsViewHost&) = delete;
    AdsViewHost& operator=(const AdsViewHost&) = delete;

    void consentChanged();
    void overlayChanged();

    // The views built so far, or null.
    ConsentDialogView* consentView() const;
    AdOverlayView* overlayView() const;

  private:
    bool uiAvailable() const;

    engine::Engine& engine_;
    MobileAds& ads_;
    engine::ObjectRef consentRoot_;
    engine::ObjectRef overlayRoot_;
};

}  // namespace sdk::ads
