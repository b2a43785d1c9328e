#pragma once
// The full-screen ad on screen: the ad's title and text on a click target, a countdown, and a
// close button that takes presses only once the ad offers closing. It shows what the SDK's
// overlay presents and hands the player's presses back to it ("Close", "ClickAd").
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class Scene;
}

namespace sdk::ads {

class AdOverlay;
struct OverlaySettings;

class AdOverlayView : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<AdOverlayView>& b);

    // Canvas order of the ad: above the game's UI, below a consent form.
    static constexpr int kSortOrder = 1000;

    // Builds the view's objects (a root kept across scene loads), hidden.
    static AdOverlayView& build(engine::Scene& scene);

    engine::ObjectRef title;
    engine::ObjectRef text;
    engine::ObjectRef countdown;
    engine::ObjectRef closeButton;
    engine::ObjectRef clickTarget;
    engine::ObjectRef callToAction;

    // Shows the ad the SDK has on screen, or hides the view when it has none.
    void refresh();

    void Close();
    void ClickAd();

  private:
    // The ad on screen that has not been closed yet, or none.
    AdOverlay* presenter() const;
    void show(const AdOverlay& overlay, const OverlaySettings& texts);
};

}  // namespace sdk::ads
