#pragma once
// A simple particle emitter: points sent out along the object's forward axis within a cone,
// moved each frame on scaled time. With `collides` set, each particle's move is ray-cast
// against the solid colliders (not the emitter's own object); a particle that hits one dies and
// raises onParticleHit(hit object) on the live scripts of the emitter's object.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class PhysicsWorld;

struct Particle {
    Vec3 position{0.0F};
    Vec3 velocity{0.0F};
    float age = 0.0F;  // seconds since it was emitted
};

class ParticleEmitter : public Component {
  public:
    static void reflect(ClassBuilder<ParticleEmitter>& b);

    float rate = 20.0F;     // particles per second while emitting
    float speed = 5.0F;     // world units per second
    float lifetime = 1.0F;  // seconds
    float spread = 10.0F;   // half-angle of the emission cone, degrees
    float gravity = 0.0F;   // share of the world's gravity the particles feel
    bool collides = true;
    bool emitting = true;

    // The live particles, for drawing.
    const std::vector<Particle>& particles() const { return particles_; }
    int liveCount() const { return static_cast<int>(particles_.size()); }
    void clear() { particles_.clear(); }
    std::uint64_t id() const { return id_; }

    // Advances the particles by `dt` seconds (called by the world); appends the objects hit.
    void advance(PhysicsWorld& world, float dt, std::vector<SceneObject*>& hits);

  protected:
    void attached() override;
    // Joins the world once its object is in the scene and active, as colliders do.
    void firstActivated() override;
    void wentDormant() override;
    void detached() override;

  private:
    void emit(float dt);

    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
    std::vector<Particle> particles_;
    float owed_ = 0.0F;  // fraction of a particle carried to the next frame
};

}  // namespace engine
