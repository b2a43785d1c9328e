/*
 * Plays the flash, thud, shake and dust for slaps, driven by overlaps and the player's slap flag.
 * Overlap starts, overlap stops and frames all feed swing_, which is handed landed as the callback
 * for a hit. landed then picks the effects from the tag lists.
 */
#include "game/player/hit_feedback.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/common/component_access.h"
#include "game/common/effects_access.h"
#include "game/common/script_access.h"
#include "game/player/slap_controller.h"

namespace game {

namespace {
// Whole-string, case-sensitive match; an empty list matches nothing.
bool listed(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
}  // namespace

void HitFeedback::reflect(engine::ClassBuilder<HitFeedback>& b) {
    b.field("Player", &HitFeedback::Player);
    b.field("flash", &HitFeedback::flash);
    b.field("dust", &HitFeedback::dust);
    b.field("camera", &HitFeedback::camera);
    b.field("sound", &HitFeedback::sound);
    b.field("hitTags", &HitFeedback::hitTags);
    b.field("knockDownTags", &HitFeedback::knockDownTags);
    b.field("propTags", &HitFeedback::propTags);
    b.field("shakeStrength", &HitFeedback::shakeStrength);
    b.field("shakeSeconds", &HitFeedback::shakeSeconds);
    b.needs().component("collider");
    b.needs().field("Player").component("SlapController");
    b.needs().field("flash").component("effect");
    b.needs().field("dust").component("effect");
    b.needs().field("camera").component("shake");
    b.needs().field("sound").component("AudioSource");
}

void HitFeedback::onOverlapStart(engine::Collider& other) {
    swing_.entered(other, swinging(), [this](engine::Collider& c) { landed(c); });
}

void HitFeedback::onOverlapStop(engine::Collider& other) {
    swing_.left(other);
}

void HitFeedback::onFrame() {
    // The callback is passed here too, so a hit can land on a frame without a new overlap.
    swing_.frame(swinging(), [this](engine::Collider& c) { landed(c); });
}

bool HitFeedback::swinging() const {
    return require(Player, "Player").get<SlapController>().slapInstance;
}

void HitFeedback::landed(engine::Collider& touched) {
    const std::string& tag = touched.object().tag();
    // hitTags gates the rest: a tag found only in knockDownTags or propTags gives no effect at
    // all.
    if (!listed(hitTags, tag)) return;
    const engine::Bounds box = touched.bounds();
    // Measured on the bounding box, not on the collider's exact shape.
    playEffectAt(require(flash, "flash"), box.closestPoint(object().transform().position()));
    playAudio(require(sound, "sound"));
    if (listed(knockDownTags, tag))
        shakeCamera(require(camera, "camera"), shakeStrength, shakeSeconds);
    if (listed(propTags, tag)) {
        const engine::Vec3 centre = box.centre();
        // The middle of the box's underside: corners (2, 0, 4) and (4, 3, 6) give (3, 0, 5).
        playEffectAt(require(dust, "dust"), {centre.x, box.min.y, centre.z});
    }
}

}  // namespace game
