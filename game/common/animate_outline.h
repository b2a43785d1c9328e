#pragma once
// The pulsing glow that draws the player's eye to a goal (the fence pieces to break). While the
// script is enabled the object's renderer draws a glow material as its second material, and
// every `time` seconds that material's colour, emission and inner glow move one step along a
// rising and falling ramp of 20 steps. Disabling the script leaves the renderer with its first
// material alone; the ramp carries on from where it stopped when the script is enabled again.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/script.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class AnimateOutline : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<AnimateOutline>& b);

    // Glow: the template (a material asset by name) copied onto the renderer, and the colours
    // whose red, green and blue the pulse writes.
    std::string glowMaterial;
    engine::Colour GlowColor{0.0F, 1.0F, 0.0F, 1.0F};
    engine::Colour GlowEmissionColor{0.0F, 1.0F, 0.0F, 1.0F};
    float persent = 0.5F;  // share of the pulse given to the colour's alpha (0.1 to 0.9)
    // OutLine: when false the ramp still runs but no property is written.
    bool useOut = true;
    float time = 0.05F;  // seconds between two steps
    float speed = 1.0F;  // factor on every written value

    void onEnable() override;
    void onDisable() override;

    // The material being pulsed (the renderer's second one) and the copy this script added.
    const std::shared_ptr<engine::Material>& glow() const { return glow_; }
    const std::shared_ptr<engine::Material>& addedCopy() const { return g_; }
    int counter() const { return num_; }
    bool rising() const { return Increse_; }

  private:
    engine::Sequence StartAnimationOutLine();
    void ApplyValue();
    std::shared_ptr<engine::Material> glowTemplate() const;

    std::shared_ptr<engine::Material> glow_;
    std::shared_ptr<engine::Material> g_;
    bool Increse_ = true;
    int num_ = 0;
};

}  // namespace game
