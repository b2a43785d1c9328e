/*
 * Turns touches of the slapping hand into damage, broken props and mission progress. Touch and
 * frame callbacks feed swing_ together with the player's slap flag, and it is given slap as the
 * callback for a hit. slap picks one hit method by the tag of the touched object; that method
 * changes the object and, for some targets, plays a sound or tells the director. wellHitCounter,
 * tactorHitCounter and lastName carry over between slaps.
 */
#include "game/player/slap_collision_detection.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/common/component_access.h"
#include "game/common/mission_needs.h"
#include "game/common/prefs.h"
#include "game/common/script_fields.h"
#include "game/player/bed_collision_handle.h"
#include "game/player/egg_hit_able_object.h"
#include "game/player/slap_controller.h"

namespace game {

namespace {
constexpr float kSlapForce = 1000.0F;
constexpr float kSlapSoundSeconds = 1.0F;
// Counted slaps that break the well and the tractor: the first one does.
constexpr int kWellHits = 1;
constexpr int kTactorHits = 1;
}  // namespace

void SlapCollisionDetection::reflect(engine::ClassBuilder<SlapCollisionDetection>& b) {
    b.field("Player", &SlapCollisionDetection::Player);
    b.field("wellHitCounter", &SlapCollisionDetection::wellHitCounter);
    b.field("tactorHitCounter", &SlapCollisionDetection::tactorHitCounter);
    b.field("wellParts", &SlapCollisionDetection::wellParts);
    b.field("Gm", &SlapCollisionDetection::Gm);
    b.field("Blood", &SlapCollisionDetection::Blood);
    b.field("lastName", &SlapCollisionDetection::lastName);
    b.field("ad", &SlapCollisionDetection::ad);
    b.field("handAudioSource", &SlapCollisionDetection::handAudioSource);
    b.field("TotorialManager", &SlapCollisionDetection::TotorialManager);
    b.op("DisableAudioClip", &SlapCollisionDetection::DisableAudioClip);
    // The hand's trigger, the slap flag on the player, the splash it copies and the two sounds.
    b.needs().component("collider");
    b.needs().field("Player").component("SlapController");
    b.needs().field("Gm").component("GameManager");
    b.needs().field("Blood").children(1);
    b.needs().field("handAudioSource").component("AudioSource");
    b.needs().field("ad").component("AudioSource");
    b.needs().field("wellParts").exists();
    // Needed only in mission 0, the one mission in which hitFence calls it.
    b.needs().when(kMission, {0}).field("TotorialManager").component("TotorialManager");
}

void SlapCollisionDetection::onTriggerEnter(engine::Collider& other) {
    log().info(other.object().name());
    swing_.entered(other, slapping(), [this](engine::Collider& c) { slap(c); });
}

void SlapCollisionDetection::onTriggerLeave(engine::Collider& other) {
    swing_.left(other);
}

void SlapCollisionDetection::onFrame() {
    swing_.frame(slapping(), [this](engine::Collider& c) { slap(c); });
}

void SlapCollisionDetection::DisableAudioClip() {
    required(handAudioSource, "handAudioSource").get<engine::AudioSource>().setEnabled(false);
}

bool SlapCollisionDetection::slapping() const {
    return required(Player, "Player").get<SlapController>().slapInstance;
}

// Tags are compared whole and case-sensitively, so "Dog" matches and "dog" does not. Returns true
// once a row matched, even if the hit method then did nothing, and false for an unlisted tag.
bool SlapCollisionDetection::slap(engine::Collider& touched) {
    engine::SceneObject& o = touched.object();
    const std::string& tag = o.tag();
    // The rows of the hit table, top to bottom; the first tag that matches is the slap.
    if (tag == "animal") {
        hitAnimal(touched);
    } else if (tag == "Dog") {
        hitDog(touched);
    } else if (tag == "well") {
        hitWell(o);
    } else if (tag == "tactor") {
        hitTactor(o);
    } else if (tag == "fence") {
        hitFence(o);
    } else if (tag == "Horse") {
        hitHorse(touched);
    } else if (tag == "hitable") {
        hitHitable(o);
    } else if (tag == "eggs") {
        hitEggs(o);
    } else if (tag == "milkCan") {
        hitMilkCan(o);
    } else if (tag == "milk") {
        // Only enables the animator; no sound is asked for and the director is not told.
        o.get<engine::Animator>().setEnabled(true);
    } else if (tag == "hay") {
        hitHay(o);
    } else if (tag == "bed") {
        o.get<BedCollisionHandle>().BedCollisionResponse();
    } else {
        return false;
    }
    return true;
}

void SlapCollisionDetection::hitAnimal(engine::Collider& touched) {
    engine::SceneObject& animal = touched.object();
    log().info("animal");
    log().info(animal.name());
    // Exact names: an object called "cow 2" would skip the delayed switch-off.
    if (animal.name() == "cow" || animal.name() == "goat") {
        // These two only squeal for a moment.
        enableSound(handAudioSource, "handAudioSource");
        // The source is enabled again at the end of this method, but that happens at once, so this
        // later call still switches it off.
        callLater("DisableAudioClip", kSlapSoundSeconds);
    }
    engine::callScript(animal, "AnimalAIController", "TakeDemage");
    bloodSplash(touched);
    callDirector(Gm, "AnimalKillCounter");
    enableSound(handAudioSource, "handAudioSource");
}

void SlapCollisionDetection::hitDog(engine::Collider& touched) {
    engine::SceneObject& dog = touched.object();
    log().info(dog.name());
    engine::callScript(dog, "DogAI", "TakeDemage");
    bloodSplash(touched);
    callDirector(Gm, "AnimalKillCounter");
    enableSound(handAudioSource, "handAudioSource");
}

void SlapCollisionDetection::hitWell(engine::SceneObject& well) {
    log().info("well");
    ++wellHitCounter;
    // The counter is raised before the test, so a limit of 1 lets the first slap through; a limit
    // of 3 would turn back the first two.
    if (wellHitCounter < kWellHits) return;
    required(wellParts, "wellParts").setActive(true);
    well.setActive(false);
    callDirector(Gm, "wellMission");
}

void SlapCollisionDetection::hitTactor(engine::SceneObject& tactor) {
    log().info("tactor");
    // Comes before the count, so a slap too early to break the tractor still sounds.
    soundHit(tactor);
    ++tactorHitCounter;
    if (tactorHitCounter < kTactorHits) return;
    for (size_t i = 0; i < tactor.childCount(); ++i)
        tactor.child(i).get<engine::RigidBody>().setKinematic(false);
    tactor.get<engine::BoxCollider>().setEnabled(false);
    callDirector(Gm, "TactorMission");
}

void SlapCollisionDetection::hitFence(engine::SceneObject& fence) {
    log().info("helelle");
    enableSound(ad, "ad");
    fence.get<engine::BoxCollider>().setEnabled(false);
    auto& body = fence.get<engine::RigidBody>();
    // Ends the kinematic hold before the push, since forces do not move a kinematic body.
    body.setKinematic(false);
    push(body);
    soundHit(fence);
    // A piece counts once in a row (only the last name is remembered), in mission 0, and only
    // while it still has the child that hides when it is counted.
    if (fence.name() != lastName && prefs(engine()).get("currentMission") == 0 &&
        fence.childCount() > 0) {
        fence.child(0).setActive(false);
        callDirector(Gm, "FenceHandle");
        // The tutorial hears only of pieces that were counted.
        if (prefs(engine()).get("tutorial") == 0)
            engine::callScript(required(TotorialManager, "TotorialManager"), "TotorialManager",
                               "HitFence");
    }
    // Stored for uncounted pieces too. While the other conditions hold, slaps on A, A, B, A count
    // three times, and two pieces sharing a name count once when slapped in a row.
    lastName = fence.name();
}

// Unlike animals and dogs, a horse is not reported to the director here.
void SlapCollisionDetection::hitHorse(engine::Collider& touched) {
    log().info("Houre");
    bloodSplash(touched);
    engine::callScript(touched.object(), "HorseAI", "OnAttack");
    enableSound(handAudioSource, "handAudioSource");
}

void SlapCollisionDetection::hitHitable(engine::SceneObject& prop) {
    log().info("sdfadfasf");
    auto* body = prop.find<engine::RigidBody>();
    // A prop without a rigid body is left as it is, with no sound.
    if (!body) return;
    body->setKinematic(false);
    push(*body);
    // The mesh collider takes over from the box, so the loose prop collides by its mesh.
    prop.get<engine::MeshCollider>().setEnabled(true);
    prop.get<engine::BoxCollider>().setEnabled(false);
    enableSound(handAudioSource, "handAudioSource");
}

void SlapCollisionDetection::hitEggs(engine::SceneObject& basket) {
    log().info("egg");
    basket.get<EggHitAbleObject>().EggHitResponse();
    // Holds the basket still and without its box collider, after EggHitResponse has given the eggs
    // bodies of their own.
    basket.get<engine::RigidBody>().setKinematic(true);
    basket.get<engine::BoxCollider>().setEnabled(false);
    basket.child(0).setActive(false);
}

void SlapCollisionDetection::hitMilkCan(engine::SceneObject& can) {
    log().info("egg");
    engine::SceneObject* parent = can.parent();
    // The animator to enable sits on the parent, so a can without one is an error.
    if (!parent) throw engine::SceneError("no parent of " + can.path());
    parent->get<engine::Animator>().setEnabled(true);
    can.get<EggHitAbleObject>().MilkHitResponse();
}

void SlapCollisionDetection::hitHay(engine::SceneObject& hay) {
    auto& body = hay.get<engine::RigidBody>();
    body.setKinematic(false);
    hay.get<EggHitAbleObject>().HayHitResponse();
    // Forces applied before the same physics step add up, so hay gets 2 * 1000 = 2000.
    push(body);
    push(body);
}

void SlapCollisionDetection::push(engine::RigidBody& body) {
    // Along the hand's own up axis, so the direction of the push follows how the hand is turned.
    body.applyForce(kSlapForce * object().transform().up());
}

void SlapCollisionDetection::bloodSplash(engine::Collider& touched) {
    engine::SceneObject& blood = required(Blood, "Blood");
    blood.setActive(true);
    // The nearest point on the collider to this object, so the splash appears on the target's side
    // that faces the hand.
    const engine::Vec3 at = touched.closestPoint(object().transform().position());
    engine::SceneObject& splash = scene().copy(blood, at, blood.transform().rotation());
    // The child is switched on in the copy, not in the shared Blood object; this is why reflect
    // asks for a child.
    splash.child(0).setActive(true);
}

void SlapCollisionDetection::enableSound(const engine::ObjectRef& source, const char* field) {
    soundHit(required(source, field));
}

}  // namespace game
