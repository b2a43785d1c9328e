/*
 * Keeps a scene's controls, camera and text in step with the player's settings. onStart records
 * the authored rects, image alphas, label sizes and look speed, then calls apply, which works each
 * result out from those records. onLateFrame compares the settings' version with the one last
 * applied and calls apply again when they differ. The recording has to come before the first
 * apply, or adjusted values would be taken for authored ones.
 */
#include "game/settings/hud_settings.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/settings/player_settings.h"
#include "kits/character/follow_camera.h"
#include "kits/minimap/minimap.h"
#include "kits/touch/joystick.h"

namespace game {

void HudSettings::reflect(engine::ClassBuilder<HudSettings>& b) {
    b.field("joystick", &HudSettings::joystick);
    b.field("buttons", &HudSettings::buttons);
    b.field("mirrored", &HudSettings::mirrored);
    b.field("camera", &HudSettings::camera);
    b.field("minimap", &HudSettings::minimap);
    b.field("textRoots", &HudSettings::textRoots);
    // The stick and the camera are optional (the menu has neither); what is listed is laid out.
    b.needs().field("buttons").component("UiRect");
    b.needs().field("mirrored").component("UiRect");
}

// Finds or creates the single record for an object's rect. An object listed under both buttons and
// mirrored needs one record with both flags; with two, the later write in apply would undo the
// earlier. The returned reference points into rects_, so use it before the next call, whose
// push_back may move the records.
HudSettings::Authored& HudSettings::track(engine::SceneObject& o) {
    auto* r = o.find<engine::UiRect>();
    if (!r) throw engine::SceneError(o.path() + " has no rect to lay out");
    auto it =
        std::find_if(rects_.begin(), rects_.end(), [&](const Authored& a) { return a.rect == r; });
    if (it != rects_.end()) return *it;
    rects_.push_back(
        {r, RectValues{r->anchorMin(), r->anchorMax(), r->offsetMin(), r->offsetMax()}});
    return rects_.back();
}

// Walks the whole subtree, depth first. A label under two listed roots gets two entries, both with
// its authored size, because apply has not run yet.
void HudSettings::collectLabels(engine::SceneObject& o) {
    if (auto* l = o.find<engine::Label>()) labelSizes_.emplace_back(l, l->fontSize());
    for (const auto& child : o.children()) collectLabels(*child);
}

void HudSettings::onStart() {
    if (auto* j = joystick.get()) {
        const auto& stick = j->get<kits::Joystick>();
        for (engine::SceneObject* part : {stick.base.get(), stick.handle.get()}) {
            if (!part) continue;
            track(*part).scaledWithStick = true;
            if (auto* image = part->find<engine::Image>())
                stickAlphas_.emplace_back(image, image->colour().a);
        }
    }
    for (const auto& b : buttons) {
        if (auto* o = b.get()) track(*o).scaledWithButtons = true;
    }
    for (const auto& m : mirrored) {
        if (auto* o = m.get()) track(*o).mirrored = true;
    }
    if (auto* c = camera.get()) lookSpeed_ = c->get<kits::FollowCamera>().lookSpeed;
    for (const auto& root : textRoots) {
        if (auto* o = root.get()) collectLabels(*o);
    }
    apply();
}

void HudSettings::onLateFrame() {
    if (applied_ != playerSettings(engine()).version()) apply();
}

void HudSettings::apply() {
    const PlayerSettings& s = playerSettings(engine());
    // Noted before the early return, so an empty table is not tried again each frame. The return
    // is needed because value() throws for a name the table lacks.
    applied_ = s.version();
    if (s.infos().empty()) return;
    const auto stickSize = static_cast<float>(s.value("stickSize"));
    const auto buttonSize = static_cast<float>(s.value("buttonSize"));
    const bool leftHanded = s.on("leftHanded");
    for (const Authored& a : rects_) {
        // Starts from a copy of the authored values, so switching left-handed off again puts a
        // control back on its own side.
        RectValues v = a.values;
        if (a.scaledWithStick) v = scaledAboutCentre(v, stickSize);
        if (a.scaledWithButtons) v = scaledAboutCentre(v, buttonSize);
        if (a.mirrored && leftHanded) v = mirroredLeftRight(v);
        a.rect->setAnchors(v.anchorMin, v.anchorMax);
        a.rect->setOffsets(v.offsetMin, v.offsetMax);
    }
    if (auto* j = joystick.get()) {
        auto& stick = j->get<kits::Joystick>();
        stick.deadZone = static_cast<float>(s.value("stickDeadZone"));
        stick.floating = s.on("floatingStick");
    }
    const auto opacity = static_cast<float>(s.value("stickOpacity"));
    for (auto& [image, alpha] : stickAlphas_) {
        engine::Colour c = image->colour();
        c.a = alpha * opacity;
        image->setColour(c);
    }
    if (auto* c = camera.get()) {
        auto& follow = c->get<kits::FollowCamera>();
        // Scales the recorded speed, not the camera's current one: 2.0 at sensitivity 1.5 stays
        // 3.0 however often this runs.
        follow.lookSpeed = lookSpeed_ * static_cast<float>(s.value("cameraSensitivity"));
        follow.invertX = s.on("invertLookX");
        follow.invertY = s.on("invertLookY");
    }
    if (auto* m = minimap.get()) m->get<kits::Minimap>().turnWithPlayer = s.on("minimapTurns");
    const auto textSize = static_cast<float>(s.value("textSize"));
    for (auto& [label, size] : labelSizes_) label->setFontSize(size * textSize);
}

}  // namespace game
