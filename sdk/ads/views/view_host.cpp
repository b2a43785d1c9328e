/*
 * Connects the SDK's consent service and ad overlay to their on-screen views. A listener call
 * looks up the view through its stored root, builds one if none is alive and there is something to
 * show, then has the view refresh itself. An existing view is refreshed even when nothing is left
 * to show, which is how it gets hidden.
 */
#include "sdk/ads/views/view_host.h"

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/views/ad_overlay_view.h"
#include "sdk/ads/views/consent_dialog_view.h"

namespace sdk::ads {

AdsViewHost::AdsViewHost(engine::Engine& engine, MobileAds& ads) : engine_(engine), ads_(ads) {
    // Both callbacks hold a bare this, so the host must stay alive for as long as either can be
    // called.
    ads_.consent().setDialogListener([this] { consentChanged(); });
    ads_.setOverlayListener([this] { overlayChanged(); });
}

bool AdsViewHost::uiAvailable() const {
    return engine_.scene().system<engine::UiSystem>() != nullptr;
}

namespace {
template <class View>
View* viewOn(const engine::ObjectRef& root) {
    // An object marked for destruction counts as gone, so the caller builds a fresh view instead
    // of refreshing a dying one.
    engine::SceneObject* o = root.get();
    return o && !o->destroyPending() ? o->find<View>() : nullptr;
}
}  // namespace

ConsentDialogView* AdsViewHost::consentView() const {
    return viewOn<ConsentDialogView>(consentRoot_);
}

AdOverlayView* AdsViewHost::overlayView() const {
    return viewOn<AdOverlayView>(overlayRoot_);
}

void AdsViewHost::consentChanged() {
    ConsentDialogView* view = consentView();
    if (!view) {
        // Nothing to hide: build only when a form is to be shown.
        if (!uiAvailable() || !ads_.consent().dialog()) return;
        view = &ConsentDialogView::build(engine_.scene());
        consentRoot_ = &view->object();
    }
    engine::guarded(*view, "refresh", [view] { view->refresh(); });
}

void AdsViewHost::overlayChanged() {
    AdOverlayView* view = overlayView();
    if (!view) {
        if (!uiAvailable() || !ads_.overlay()) return;
        view = &AdOverlayView::build(engine_.scene());
        overlayRoot_ = &view->object();
    }
    engine::guarded(*view, "refresh", [view] { view->refresh(); });
}

}  // namespace sdk::ads
