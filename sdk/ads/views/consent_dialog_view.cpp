/*
 * Puts the consent form on screen while the consent service has a dialog that is not yet answered.
 * build makes the panel with both buttons once; each refresh then copies the dialog's texts and
 * arranges the buttons to suit its choices, or hides the root. A press is passed to the dialog and
 * followed by a refresh, which takes the form away once the dialog counts as answered.
 */
#include "sdk/ads/views/consent_dialog_view.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "sdk/ads/mobile_ads.h"
#include "sdk/ads/views/view_parts.h"

namespace sdk::ads {

namespace {

using engine::Colour;
using engine::Vec2;
using views::Placement;

const Colour kShade{0.0F, 0.0F, 0.0F, 0.6F};
const Colour kPaper{0.97F, 0.95F, 0.90F, 1.0F};
const Colour kInk{0.12F, 0.10F, 0.08F, 1.0F};
const Colour kAcceptColour{0.20F, 0.55F, 0.25F, 1.0F};
const Colour kDeclineColour{0.45F, 0.45F, 0.45F, 1.0F};
const Colour kButtonText{1.0F};

// The two button slots along the panel's bottom edge, in the form's button order.
const std::array<Placement, 2> kButtonSlots{
    Placement{{0.5F, 1.0F}, {0.5F, 1.0F}, {-460.0F, -150.0F}, {-40.0F, -40.0F}},
    Placement{{0.5F, 1.0F}, {0.5F, 1.0F}, {40.0F, -150.0F}, {460.0F, -40.0F}}};

// Both buttons start in the first slot and so overlap until show places them. `op` has to be a
// name registered in reflect, and `target` the object that carries the view.
engine::SceneObject& makeChoiceButton(engine::SceneObject& panel, engine::SceneObject& target,
                                      const char* name, const char* op, const Colour& colour) {
    engine::SceneObject& o = views::makePanel(panel, name, kButtonSlots[0], colour);
    views::addButton(o, target, op);
    views::addLabel(o, 44.0F, "centre middle", kButtonText);
    return o;
}

// Placement is two-dimensional, so z is filled with 0. On the 1200 by 540 panel the first slot
// becomes x 140 to 560 and the second x 640 to 1060, both from y 390 to 500.
void place(engine::SceneObject& o, const Placement& p) {
    auto& rect = o.get<engine::UiRect>();
    rect.setAnchors(engine::Vec3{p.anchorMin, 0.0F}, engine::Vec3{p.anchorMax, 0.0F});
    rect.setOffsets(engine::Vec3{p.offsetMin, 0.0F}, engine::Vec3{p.offsetMax, 0.0F});
}

}  // namespace

void ConsentDialogView::reflect(engine::ClassBuilder<ConsentDialogView>& b) {
    b.field("title", &ConsentDialogView::title);
    b.field("message", &ConsentDialogView::message);
    b.field("acceptButton", &ConsentDialogView::acceptButton);
    b.field("declineButton", &ConsentDialogView::declineButton);
    b.op("Accept", &ConsentDialogView::Accept);
    b.op("Decline", &ConsentDialogView::Decline);
}

ConsentDialogView& ConsentDialogView::build(engine::Scene& scene) {
    engine::SceneObject& root = views::makeViewCanvas(scene, "ConsentDialogView", kSortOrder);
    auto& view = root.add<ConsentDialogView>();
    // The shade covers the whole screen, so nothing behind the form can be touched.
    views::makePanel(root, "Shade", views::kFill, kShade);
    // Both anchors are the screen's centre, so the panel stays 1200 by 540 whatever the canvas
    // size.
    engine::SceneObject& panel = views::makePanel(
        root, "Panel", Placement{{0.5F, 0.5F}, {0.5F, 0.5F}, {-600.0F, -270.0F}, {600.0F, 270.0F}},
        kPaper);
    engine::SceneObject& titleObject = views::makePanel(
        panel, "Title", Placement{{0.0F, 0.0F}, {1.0F, 0.0F}, {40.0F, 30.0F}, {-40.0F, 120.0F}});
    views::addLabel(titleObject, 60.0F, "centre middle", kInk);
    // Stretches with the panel: at a height of 540 it runs from y 150 to 360, which leaves 30 free
    // below the title and 30 above the buttons.
    engine::SceneObject& messageObject =
        views::makePanel(panel, "Message",
                         Placement{{0.0F, 0.0F}, {1.0F, 1.0F}, {70.0F, 150.0F}, {-70.0F, -180.0F}});
    views::addLabel(messageObject, 38.0F, "centre top", kInk);
    // show uses these four without a check, so build sets them all before it hands out the view.
    view.title = &titleObject;
    view.message = &messageObject;
    view.acceptButton = &makeChoiceButton(panel, root, "AcceptButton", "Accept", kAcceptColour);
    view.declineButton = &makeChoiceButton(panel, root, "DeclineButton", "Decline", kDeclineColour);
    return view;
}

// Null when the service has no dialog. Callers ask again each time instead of keeping the pointer,
// as the dialog belongs to the service.
ConsentDialog* ConsentDialogView::presenter() const {
    return engine().service<MobileAds>().consent().dialog();
}

void ConsentDialogView::refresh() {
    // An answered dialog may still be there, so its presence alone is not enough to show the form.
    if (const ConsentDialog* dialog = presenter(); dialog && !dialog->answered()) {
        show(*dialog);
        object().setActive(true);
    } else {
        object().setActive(false);
    }
}

void ConsentDialogView::show(const ConsentDialog& dialog) {
    const ConsentDialogModel& model = dialog.model();
    title->get<engine::Label>().setText(model.title);
    message->get<engine::Label>().setText(model.message);
    // Both are switched off first, so a button left on by an earlier form does not stay when this
    // one lacks that choice.
    acceptButton->setActive(false);
    declineButton->setActive(false);
    // Buttons follow the form's order; a choice the form does not offer has no button.
    size_t slot = 0;
    // With Decline listed before Accept, Decline takes the left slot and Accept the right; a
    // single choice sits in the left one.
    for (const auto& [choice, text] : model.choices) {
        // There are two slots, so entries after the second are ignored instead of indexing past
        // the array.
        if (slot >= kButtonSlots.size()) break;
        // Whatever is not Accept lands on the decline button. A choice listed twice would move its
        // button to the later slot and leave the earlier one empty.
        engine::SceneObject& button =
            choice == ConsentChoice::Accept ? *acceptButton : *declineButton;
        button.get<engine::Label>().setText(text);
        place(button, kButtonSlots[slot++]);
        button.setActive(true);
    }
}

void ConsentDialogView::Accept() {
    // The dialog may have gone since the button was drawn; the press then does nothing, and the
    // refresh hides the form.
    if (ConsentDialog* dialog = presenter()) dialog->accept();
    refresh();
}

void ConsentDialogView::Decline() {
    // Works as Accept does: the dialog records the choice, and the refresh reads the result back
    // from it.
    if (ConsentDialog* dialog = presenter()) dialog->decline();
    refresh();
}

}  // namespace sdk::ads
