#pragma once
// Builders for the SDK's own UI objects, laid out in reference pixels of the canvas (1920 x 1080,
// y down). The views are built in code because the SDK must show them in every scene without
// any scene content.
#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Label;
class Scene;
class SceneObject;
}  // namespace engine

namespace sdk::ads::views {

struct Placement {
    engine::Vec2 anchorMin{0.0F};
    engine::Vec2 anchorMax{1.0F};
    engine::Vec2 offsetMin{0.0F};
    engine::Vec2 offsetMax{0.0F};
};

// Stretched over the whole parent.
inline constexpr Placement kFill{};

// A root object with a canvas drawn at `sortOrder`, kept across scene loads and hidden until
// its view has something to show.
engine::SceneObject& makeViewCanvas(engine::Scene& scene, std::string name, int sortOrder);

// A child with a rectangle; with `colour`, also an image that stops touches reaching what lies
// behind it.
engine::SceneObject& makePanel(engine::SceneObject& parent, std::string name,
                               const Placement& placement);
engine::SceneObject& makePanel(engine::SceneObject& parent, std::string name,
                               const Placement& placement, const engine::Colour& colour);

engine::Label& addLabel(engine::SceneObject& object, float fontSize, const char* alignment,
                        const engine::Colour& colour);

// A button that calls `operation` on the scripts of `target`.
engine::Button& addButton(engine::SceneObject& object, engine::SceneObject& target,
                          std::string operation);

// `text` with every "{seconds}" replaced by `seconds`.
std::string withSeconds(std::string text, int seconds);

}  // namespace sdk::ads::views
