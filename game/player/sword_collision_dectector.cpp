/*
 * Feeds trigger events and a per-frame look at the player's sword flag into SwingContacts, which
 * calls back strike for each collider a swing hits. Strike picks the rope by object name, and cut
 * sounds it, reports it to the director if its flag is still down, and hides it.
 */
#include "game/player/sword_collision_dectector.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/common/script_fields.h"
#include "game/player/slap_controller.h"

namespace game {

void SwordCollisionDectector::reflect(engine::ClassBuilder<SwordCollisionDectector>& b) {
    b.field("GM", &SwordCollisionDectector::GM);
    b.field("lChecker", &SwordCollisionDectector::lChecker);
    b.field("rChecker", &SwordCollisionDectector::rChecker);
    b.field("Player", &SwordCollisionDectector::Player);
    b.needs().component("collider");
    b.needs().field("Player").component("SlapController");
    b.needs().field("GM").component("GameManager");
}

void SwordCollisionDectector::onTriggerEnter(engine::Collider& other) {
    swing_.entered(other, swordSlapping(), [this](engine::Collider& c) { strike(c); });
}

void SwordCollisionDectector::onTriggerLeave(engine::Collider& other) {
    swing_.left(other);
}

void SwordCollisionDectector::onFrame() {
    // This must run on frames without a swing too: seeing the flag down is what lets the next rise
    // count as a new swing, which then hits a rope the blade already rests against.
    swing_.frame(swordSlapping(), [this](engine::Collider& c) { strike(c); });
}

void SwordCollisionDectector::strike(engine::Collider& other) {
    engine::SceneObject& touched = other.object();
    // The match is on the exact object name, so renaming a rope in the scene makes it uncuttable.
    if (touched.name() == "Lrope") {
        cut(touched, lChecker, false);
    } else if (touched.name() == "Rrope") {
        cut(touched, rChecker, true);
    }
}

// Solid contacts are only logged; cutting goes through the trigger callbacks and onFrame.
void SwordCollisionDectector::onContactStart(engine::Collider& other) {
    log().info(other.object().name());
}

bool SwordCollisionDectector::swordSlapping() const {
    return required(Player, "Player").get<SlapController>().swordChecker;
}

void SwordCollisionDectector::cut(engine::SceneObject& rope, bool& reported, bool logFirst) {
    // The left rope sounds before its name is written, the right one after; a rope without a
    // sounding parent stops here, before the report and before it is hidden.
    auto sound = [&] {
        // The audio source sits on the parent, so hiding the rope does not silence it.
        engine::SceneObject* parent = rope.parent();
        if (!parent) throw engine::SceneError("no parent of " + rope.path());
        parent->get<engine::AudioSource>().setEnabled(true);
    };
    if (logFirst) log().info(rope.name());
    sound();
    if (!logFirst) log().info(rope.name());
    if (!reported) {
        // The reference is to lChecker or rChecker, so the mark outlives this call: a rope shown
        // and cut again sounds and hides, but is not reported twice.
        reported = true;
        callDirector(GM, "RopeHandle");
    }
    rope.setActive(false);
}

}  // namespace game
