#pragma once
// What the UI hands the renderer each frame: screen-space quads, back to front, and the font
// atlas their glyphs sample. Screen pixels, origin at the top-left corner.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // width * height coverage values
    std::uint64_t version = 0;        // bumped when glyphs are added
};

struct UiQuad {
    enum class Texture { None, Font, Sprite };
    Vec2 min{0.0F};
    Vec2 max{0.0F};
    Vec2 uvMin{0.0F};
    Vec2 uvMax{1.0F};
    Colour colour{1.0F};
    Texture texture = Texture::None;
    std::string sprite;  // sprite name under assets/sprites when texture is Sprite
    // The texture turned by this angle (radians) about the centre of the uv window, so a map
    // can turn under a fixed panel: a corner samples centre + R(angle) * (its uv - centre).
    float uvTurn = 0.0F;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    const FontAtlas* font = nullptr;
};

}  // namespace engine
