#pragma once
// The effect emitter component (kind "effect"): plays a named effect from where its object
// stands. Set to play on enable, it starts the effect each time it comes live, so a copied splash
// or a re-enabled dust puff bursts anew. Its points live in the world, not on the object: they
// fly on after the object moves, and go when the emitter goes dormant. Points move on scaled
// game time, so a paused game freezes them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/fx/effect.h"
#include "engine/render/point_source.h"

namespace engine {

class EffectEmitter final : public Component, public PointSource {
  public:
    static void reflect(ClassBuilder<EffectEmitter>& b);

    const std::string& effect() const { return effectName_; }
    void setEffect(std::string name);
    bool playOnEnable = true;

    // Starts the effect again from its burst (the points in flight fly on).
    void play();
    // Moves every point on by `dt` seconds, retires the dead ones and emits what the rate asks.
    void advance(float dt);
    size_t liveCount() const { return particles_.size(); }
    // Whether it still has points in flight or emitting left to do.
    bool busy() const;

    void collectPoints(std::vector<PointSprite>& out) const override;
    bool additive() const override;

  protected:
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

  private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
    };
    void emit(int count);
    Random& random();

    std::string effectName_;
    std::shared_ptr<const EffectDefinition> definition_;
    std::vector<Particle> particles_;
    float playing_ = -1.0F;  // seconds since play(), below 0 when not playing
    int streamed_ = 0;       // points the rate has emitted since play()
};

}  // namespace engine
