/*
 * Throws out the points of one effect, moves them in world space and hands them over as sprites.
 * play() fires the burst and restarts the clock by which advance() works out how many more points
 * are due; both create them through emit(). Going live registers the emitter with the particle
 * system and the render world, and going dormant or being detached removes it from both.
 */
#include "engine/fx/effect_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/fx/effect_library.h"
#include "engine/fx/particle_system.h"
#include "engine/render/render_world.h"

namespace engine {

void EffectEmitter::reflect(ClassBuilder<EffectEmitter>& b) {
    // Bound through the setter, so that setting the name from a scene also looks up the
    // definition.
    b.property("effect", &EffectEmitter::effect, &EffectEmitter::setEffect);
    b.field("playOnEnable", &EffectEmitter::playOnEnable);
    b.needs().asset("effect", AssetKind::Effect);
}

void EffectEmitter::setEffect(std::string name) {
    effectName_ = std::move(name);
    // Dropped first, so an empty name or an absent library leaves no definition, and play(),
    // advance() and collectPoints() then do nothing.
    definition_.reset();
    if (auto* library = engine().findService<EffectLibrary>(); library && !effectName_.empty())
        definition_ = library->get(effectName_);
}

// Needs the scene to have a particle system; emit() tests for one before calling this.
Random& EffectEmitter::random() {
    return scene().system<ParticleSystem>()->random();
}

void EffectEmitter::play() {
    if (!definition_ || !live()) return;
    playing_ = 0.0F;
    // Reset together with the clock. If it kept an old count of 30, a replay would stream nothing
    // until the 31st point fell due.
    streamed_ = 0;
    emit(definition_->burst);
}

bool EffectEmitter::busy() const {
    return !particles_.empty() ||
           (definition_ && playing_ >= 0.0F && playing_ < definition_->duration);
}

// The caller must have checked definition_. A count of zero or less is normal, as advance() asks
// for that whenever no new point is due.
void EffectEmitter::emit(int count) {
    if (count <= 0 || !scene().system<ParticleSystem>()) return;
    const EffectDefinition& e = *definition_;
    const Transform& t = object().transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    // The cosine bounds z below: a spread of 60 draws z from 0.5 to 1, and 180 draws it from -1,
    // the whole sphere. Equal steps of z cover equal areas, so points do not crowd round the axis.
    const float cosSpread = std::cos(glm::radians(std::clamp(e.spread, 0.0F, 180.0F)));
    Random& r = random();
    for (int i = 0; i < count; ++i) {
        // A direction uniform over the cap within `spread` of the effect's direction.
        const float z = r.range(cosSpread, 1.0F);
        const float around = r.range(0.0F, 6.2831853F);
        const float ring = std::sqrt(std::max(0.0F, 1.0F - z * z));
        const Vec3 local{ring * std::cos(around), ring * std::sin(around), z};
        // The cap is built around +Z, so it is turned onto the effect's direction first and by the
        // object's rotation after.
        const Quat toDirection = glm::rotation(Vec3{0.0F, 0.0F, 1.0F}, e.direction);
        const Vec3 dir = rotation * (toDirection * local);
        Vec3 offset{0.0F};
        if (e.radius > 0.0F)
            offset =
                Vec3{r.range(-1.0F, 1.0F), r.range(-1.0F, 1.0F), r.range(-1.0F, 1.0F)} * e.radius;
        particles_.push_back({origin + offset, dir * r.range(e.speed.min, e.speed.max), 0.0F,
                              r.range(e.lifetime.min, e.lifetime.max),
                              r.range(e.size.min, e.size.max)});
    }
}

void EffectEmitter::advance(float dt) {
    if (!definition_ || dt <= 0.0F) return;
    const EffectDefinition& e = *definition_;
    // Exponential decay slows points equally however the time is split into steps: a drag of 1.5
    // over 0.1 s leaves about 86% of the speed.
    const float slowing = std::exp(-e.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= e.gravity * dt;
        p.velocity *= slowing;
        p.position += p.velocity * dt;
    }
    // Runs before new points are emitted, so those start at age zero and first move on the next
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ >= 0.0F && playing_ < e.duration) {
        // Counted from the start, so rounding never loses a point over the duration.
        const float until = std::min(playing_ + dt, e.duration);
        // At a rate of 30, moving from 0.1 s to 0.15 s makes 4.5, so 4 are due; 3 are already out
        // and one is emitted. The small addition keeps a product just under a whole number from
        // losing its point.
        const int due = static_cast<int>(e.rate * until + 1e-3F);
        emit(due - streamed_);
        // Never lowered, even if a slower effect is set while playing, so points already counted
        // are not emitted again.
        streamed_ = std::max(due, streamed_);
    }
    if (playing_ >= 0.0F) playing_ += dt;
}

void EffectEmitter::collectPoints(std::vector<PointSprite>& out) const {
    if (!definition_) return;
    const EffectDefinition& e = *definition_;
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to 1 at death. Halfway, a point of size 0.1 with an endSize of 2 is
        // drawn at 0.15.
        const float f = std::clamp(p.age / p.lifetime, 0.0F, 1.0F);
        out.push_back({p.position, glm::mix(e.colour, e.endColour, f),
                       p.size * glm::mix(1.0F, e.endSize, f)});
    }
}

bool EffectEmitter::additive() const {
    return definition_ && definition_->additive;
}

void EffectEmitter::wentLive() {
    if (auto* fx = scene().system<ParticleSystem>()) fx->add(*this);
    if (auto* world = scene().system<RenderWorld>()) world->add(*this);
    if (playOnEnable) play();
}

void EffectEmitter::wentDormant() {
    particles_.clear();
    // Stops the stream as well, so coming live again without playOnEnable stays idle until play()
    // is called.
    playing_ = -1.0F;
    if (auto* fx = scene().system<ParticleSystem>()) fx->remove(*this);
    if (auto* world = scene().system<RenderWorld>()) world->remove(*this);
}

void EffectEmitter::detached() {
    if (auto* fx = scene().system<ParticleSystem>()) fx->remove(*this);
    if (auto* world = scene().system<RenderWorld>()) world->remove(*this);
}

}  // namespace engine
