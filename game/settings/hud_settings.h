#pragma once
// Applies the player's settings to one scene's controls and camera: the stick's size, opacity,
// dead zone and floating, the buttons' size, the sides they sit on (left-handed), the camera's
// speed and inverted axes, whether the minimap turns with the player, and the text size. It
// works from the values the scene was authored with, read when it starts, so settings can
// change back and forth at any time; it re-applies whenever the settings change.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/settings/hud_layout.h"

namespace engine {
class Image;
class Label;
class UiRect;
}  // namespace engine

namespace game {

class HudSettings : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<HudSettings>& b);

    engine::ObjectRef joystick;                // carries the kit's joystick
    std::vector<engine::ObjectRef> buttons;    // grown and shrunk with the button size
    std::vector<engine::ObjectRef> mirrored;   // change sides for a left-handed player
    engine::ObjectRef camera;                  // carries the follow camera
    engine::ObjectRef minimap;                 // carries the minimap
    std::vector<engine::ObjectRef> textRoots;  // every label beneath follows the text size

    void onStart() override;
    // Late, so a change the panel saved in this frame shows in this frame.
    void onLateFrame() override;
    // Applies the current settings now.
    void apply();

  private:
    struct Authored {
        engine::UiRect* rect;
        RectValues values;
        bool scaledWithStick = false;
        bool scaledWithButtons = false;
        bool mirrored = false;
    };
    Authored& track(engine::SceneObject& o);
    void collectLabels(engine::SceneObject& o);

    std::vector<Authored> rects_;
    std::vector<std::pair<engine::Image*, float>> stickAlphas_;
    std::vector<std::pair<engine::Label*, float>> labelSizes_;
    float lookSpeed_ = 0.0F;
    std::optional<std::uint64_t> applied_;
};

}  // namespace game
