/*
 * Simulates simple point particles that age, fall, optionally hit colliders, and are emitted in a
 * cone. The emitter takes an id on attachment and joins the physics world on first activation;
 * advance then moves the existing particles, reports the objects they hit and finally emits new
 * ones.
 */
#include "engine/physics/particle_emitter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

void ParticleEmitter::reflect(ClassBuilder<ParticleEmitter>& b) {
    b.field("rate", &ParticleEmitter::rate);
    b.field("speed", &ParticleEmitter::speed);
    b.field("lifetime", &ParticleEmitter::lifetime);
    b.field("spread", &ParticleEmitter::spread);
    b.field("gravity", &ParticleEmitter::gravity);
    b.field("collides", &ParticleEmitter::collides);
    b.field("emitting", &ParticleEmitter::emitting);
    b.readOnly("liveCount", &ParticleEmitter::liveCount);
    b.op("clear", &ParticleEmitter::clear);
}

void ParticleEmitter::advance(PhysicsWorld& world, float dt, std::vector<SceneObject*>& hits) {
    // The emitter's gravity is a factor on the world's: with (0, -9.81, 0) and 0.5 the pull is (0,
    // -4.905, 0).
    const Vec3 pull = world.gravity() * gravity;
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= lifetime) continue;
        const Vec3 next = p.position + p.velocity * dt;
        p.velocity += pull * dt;
        // A particle that does not move is skipped, since its ray would have no length.
        if (collides && next != p.position) {
            if (auto hit = world.castRay(p.position, next, &object(), false)) {
                // The particle ends at its hit. Two particles hitting the same object add it
                // twice.
                hits.push_back(&hit->collider->object());
                continue;
            }
        }
        p.position = next;
        // Survivors are packed to the front in order; kept never passes i, so no unread particle
        // is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    // Emitting last lets new particles start at the origin with age 0 and first move on the next
    // call.
    if (emitting) emit(dt);
}

void ParticleEmitter::emit(float dt) {
    owed_ += std::max(rate, 0.0F) * dt;
    // Whole particles are emitted and the fraction is carried over: rate 10 and dt 0.25 owe 2.5,
    // so 2 now, then 0.5 + 2.5 gives 3.
    const int count = static_cast<int>(owed_);
    owed_ -= static_cast<float>(count);
    if (count == 0) return;
    Random& random = engine().random();
    const Transform& t = object().transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    // Directions spread evenly over the cap of the cone around forward (+Z).
    const float cosMax = std::cos(glm::radians(glm::clamp(spread, 0.0F, 180.0F)));
    for (int i = 0; i < count; ++i) {
        // Equal ranges of z cover equal areas of a sphere, hence the even spread. Spread 0 gives z
        // = 1, straight ahead; 180 covers the whole sphere.
        const float z = random.range(cosMax, 1.0F);
        const float phi = random.range(0.0F, glm::two_pi<float>());
        // The max keeps a rounding error from passing a negative number to sqrt.
        const float r = std::sqrt(std::max(0.0F, 1.0F - z * z));
        const Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
        particles_.push_back(Particle{origin, rotation * local * speed, 0.0F});
    }
}

void ParticleEmitter::attached() {
    if (auto* world = scene().system<PhysicsWorld>()) id_ = world->nextId();
}

void ParticleEmitter::firstActivated() {
    world_ = scene().system<PhysicsWorld>();
    if (world_) world_->addEmitter(*this);
}

void ParticleEmitter::wentDormant() {
    particles_.clear();
    // Dropping the owed fraction too means a later activation starts counting from zero.
    owed_ = 0.0F;
}

void ParticleEmitter::detached() {
    // Null when the object was never activated, so there is nothing to leave.
    if (!world_) return;
    world_->removeEmitter(*this);
    world_ = nullptr;
}

}  // namespace engine
