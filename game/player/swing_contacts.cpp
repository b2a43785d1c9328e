#include "game/player/swing_contacts.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace game {

namespace {

// A trigger volume around something solid (an animal's herd-meeting zone, the horse's
// fence-smashing zone) senses; it is not the thing. A swing hits the thing where it is, not
// metres away where its zone begins.
bool sensesAroundASolid(const engine::Collider& collider) {
    if (!collider.trigger()) return false;
    for (const auto* c : collider.object().findAll<engine::Collider>()) {
        if (c != &collider && !c->trigger() && c->live()) return true;
    }
    return false;
}

}  // namespace

void SwingContacts::entered(engine::Collider& other, bool swinging, const Hit& hit) {
    if (sensesAroundASolid(other)) return;
    touching_.push_back({engine::ObjectRef(&other.object()), &other});
    if (!swinging) return;
    if (!wasSwinging_) beginSwing(&other, hit);
    hit(other);
}

void SwingContacts::left(const engine::Collider& other) {
    std::erase_if(touching_, [&](const Touching& t) { return t.collider == &other; });
}

void SwingContacts::frame(bool swinging, const Hit& hit) {
    if (swinging && !wasSwinging_) beginSwing(nullptr, hit);
    wasSwinging_ = swinging;
}

void SwingContacts::beginSwing(const engine::Collider* entering, const Hit& hit) {
    wasSwinging_ = true;
    std::erase_if(touching_, [](const Touching& t) { return !stillThere(t); });
    // Hits may move the volume or destroy what it touches: work on a copy, check each.
    const std::vector<Touching> touched = touching_;
    for (const Touching& t : touched) {
        if (t.collider != entering && stillThere(t)) hit(*t.collider);
    }
}

bool SwingContacts::stillThere(const Touching& t) {
    const engine::SceneObject* o = t.object.get();
    if (!o) return false;
    return std::any_of(o->components().begin(), o->components().end(),
                       [&](const auto& c) { return c.get() == t.collider && !c->removed(); });
}

}  // namespace game
