/*
 * Builds the full-screen ad as a tree of UI objects and mirrors the SDK's current overlay in it.
 * refresh looks the overlay up anew, copies its model into the labels and the close button and
 * shows the root, or hides the root when there is no unfinished overlay. Presses go the other way,
 * from the buttons through Close and ClickAd to the overlay. The view holds no ad state of its
 * own, so it is only as current as the last refresh.
 */
#include "sdk/ads/views/ad_overlay_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/views/view_parts.h"

namespace sdk::ads {

namespace {

using engine::Colour;
using views::Placement;

const Colour kBackdrop{0.0F, 0.0F, 0.0F, 1.0F};
const Colour kCreative{0.18F, 0.32F, 0.55F, 1.0F};
const Colour kText{1.0F};
const Colour kCloseOffered{0.85F, 0.85F, 0.85F, 1.0F};
// The same grey as kCloseOffered at alpha 0.3, so the button looks faint until closing is offered.
const Colour kCloseWaiting{0.85F, 0.85F, 0.85F, 0.3F};
const Colour kCloseText{0.1F, 0.1F, 0.1F, 1.0F};

}  // namespace

void AdOverlayView::reflect(engine::ClassBuilder<AdOverlayView>& b) {
    b.field("title", &AdOverlayView::title);
    b.field("text", &AdOverlayView::text);
    b.field("countdown", &AdOverlayView::countdown);
    b.field("closeButton", &AdOverlayView::closeButton);
    b.field("clickTarget", &AdOverlayView::clickTarget);
    b.field("callToAction", &AdOverlayView::callToAction);
    // The two operation names are the strings build passes to addButton; renaming one means
    // changing both places.
    b.op("Close", &AdOverlayView::Close);
    b.op("ClickAd", &AdOverlayView::ClickAd);
}

AdOverlayView& AdOverlayView::build(engine::Scene& scene) {
    engine::SceneObject& root = views::makeViewCanvas(scene, "AdOverlayView", kSortOrder);
    auto& view = root.add<AdOverlayView>();
    // The backdrop covers the whole screen: the game behind the ad takes no touches.
    views::makePanel(root, "Backdrop", views::kFill, kBackdrop);
    // A Placement lists the two anchors, then the offsets from them, with y growing downwards. On
    // a canvas of 1920 by 1080 this one spans x 160 to 1760 and y 160 to 960.
    engine::SceneObject& creative = views::makePanel(
        root, "ClickTarget",
        Placement{{0.0F, 0.0F}, {1.0F, 1.0F}, {160.0F, 160.0F}, {-160.0F, -120.0F}}, kCreative);
    // The button sits on the creative but targets the root, because that is where the view script
    // lives.
    views::addButton(creative, root, "ClickAd");
    engine::SceneObject& titleObject = views::makePanel(
        creative, "Title", Placement{{0.0F, 0.0F}, {1.0F, 0.0F}, {60.0F, 60.0F}, {-60.0F, 200.0F}});
    views::addLabel(titleObject, 80.0F, "centre middle", kText);
    engine::SceneObject& textObject =
        views::makePanel(creative, "Text",
                         Placement{{0.0F, 0.0F}, {1.0F, 1.0F}, {80.0F, 240.0F}, {-80.0F, -120.0F}});
    views::addLabel(textObject, 34.0F, "centre middle", kText);
    // Anchored to the middle of the creative's bottom edge: 800 wide, 90 high, ending 50 above the
    // edge.
    engine::SceneObject& actionObject = views::makePanel(
        creative, "CallToAction",
        Placement{{0.5F, 1.0F}, {0.5F, 1.0F}, {-400.0F, -140.0F}, {400.0F, -50.0F}});
    views::addLabel(actionObject, 44.0F, "centre middle", kText);
    engine::SceneObject& countdownObject =
        views::makePanel(root, "Countdown",
                         Placement{{0.0F, 0.0F}, {0.0F, 0.0F}, {40.0F, 40.0F}, {1200.0F, 130.0F}});
    views::addLabel(countdownObject, 40.0F, "left middle", kText);
    // Last, so it lies on top of the click target.
    engine::SceneObject& closeObject = views::makePanel(
        root, "CloseButton",
        Placement{{1.0F, 0.0F}, {1.0F, 0.0F}, {-300.0F, 30.0F}, {-40.0F, 130.0F}}, kCloseWaiting);
    views::addButton(closeObject, root, "Close");
    views::addLabel(closeObject, 44.0F, "centre middle", kCloseText);

    // show follows these references without checking them, so they have to be set before the first
    // refresh.
    view.title = &titleObject;
    view.text = &textObject;
    view.countdown = &countdownObject;
    view.closeButton = &closeObject;
    view.clickTarget = &creative;
    view.callToAction = &actionObject;
    return view;
}

// MobileAds keeps a finished overlay until its next advance. Treating it as none hides the view
// without that wait and stops further presses from reaching it. The pointer is fetched for each
// use, since MobileAds may drop the overlay between calls.
AdOverlay* AdOverlayView::presenter() const {
    AdOverlay* overlay = engine().service<MobileAds>().overlay();
    return overlay && !overlay->finished() ? overlay : nullptr;
}

void AdOverlayView::refresh() {
    if (const AdOverlay* overlay = presenter()) {
        // Filled in before the root is activated, so the texts of an earlier ad do not appear.
        show(*overlay, engine().service<MobileAds>().settings().overlay);
        object().setActive(true);
    } else {
        object().setActive(false);
    }
}

void AdOverlayView::show(const AdOverlay& overlay, const OverlaySettings& texts) {
    const AdOverlayModel& model = overlay.model();
    const bool rewarded = model.kind == AdKind::Rewarded;
    title->get<engine::Label>().setText(rewarded ? texts.rewardedTitle : texts.interstitialTitle);
    text->get<engine::Label>().setText(model.headline);
    callToAction->get<engine::Label>().setText(texts.clickText);

    // Rounds up, so 4.2 seconds left reads as 5 and 0.1 as 1; 0 appears only once the time has run
    // out.
    const int seconds = static_cast<int>(std::ceil(model.secondsLeft));
    std::string line;
    // A rewarded ad switches its line when the reward is earned, whether or not closing is
    // offered. An interstitial's line goes blank as soon as closing is offered.
    if (rewarded) {
        line = model.rewardEarned ? texts.rewardEarned
                                  : views::withSeconds(texts.rewardedCountdown, seconds);
    } else if (!model.closeOffered) {
        line = views::withSeconds(texts.interstitialCountdown, seconds);
    }
    countdown->get<engine::Label>().setText(line);

    // Closing is the presenter's decision; until then the button covers but does nothing.
    closeButton->get<engine::Button>().interactable = model.closeOffered;
    closeButton->get<engine::Image>().setColour(model.closeOffered ? kCloseOffered : kCloseWaiting);
    closeButton->get<engine::Label>().setText(texts.closeText);
}

void AdOverlayView::Close() {
    // The refresh asks for the overlay again, so the view hides at once if this press finished it
    // and stays up if it did not.
    if (AdOverlay* overlay = presenter()) overlay->close();
    refresh();
}

void AdOverlayView::ClickAd() {
    // No refresh follows, so anything the click changes in the model appears with the next one.
    if (AdOverlay* overlay = presenter()) overlay->click();
}

}  // namespace sdk::ads
