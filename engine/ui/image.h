#pragma once
// A coloured rectangle, optionally showing a sprite, filled from the left by `fillAmount`
// (health bars, progress). By default it also stops touches reaching what lies behind it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Image final : public Component {
  public:
    static void reflect(ClassBuilder<Image>& b);

    const Colour& colour() const { return colour_; }
    void setColour(const Colour& colour) { colour_ = colour; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    const std::string& sprite() const { return sprite_; }
    // A plain asset name under assets/sprites (no folders); empty draws the colour alone.
    void setSprite(std::string name) { sprite_ = std::move(name); }
    bool blocksTouches() const { return blocksTouches_; }
    void setBlocksTouches(bool blocks) { blocksTouches_ = blocks; }
    // The part of the sprite shown (texture coordinates, y down): all of it unless a script
    // shows a window of a larger picture (the minimap's part of the whole map).
    const Vec2& uvMin() const { return uvMin_; }
    const Vec2& uvMax() const { return uvMax_; }
    void setUvWindow(const Vec2& min, const Vec2& max) {
        uvMin_ = min;
        uvMax_ = max;
    }

  private:
    Colour colour_{1.0F};
    float fillAmount_ = 1.0F;
    std::string sprite_;
    bool blocksTouches_ = true;
    Vec2 uvMin_{0.0F};
    Vec2 uvMax_{1.0F};
};

}  // namespace engine
