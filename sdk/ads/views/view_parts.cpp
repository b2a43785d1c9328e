/*
 * Assembles UI objects for the SDK's views out of scene objects and components. The root canvas
 * starts inactive, panels are created as children of a given parent, and labels and buttons are
 * added to an object that already exists. The builders return references, so the caller can go on
 * setting up what it got. A separate text helper fills in a seconds count.
 */
#include "sdk/ads/views/view_parts.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"

namespace sdk::ads::views {

engine::SceneObject& makeViewCanvas(engine::Scene& scene, std::string name, int sortOrder) {
    engine::SceneObject& root = scene.createObject(std::move(name));
    // Deactivated before the canvas is added, so the root is not active while the view is still
    // being put together.
    root.setActive(false);
    root.keepAcrossLoads();
    root.add<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::SceneObject& makePanel(engine::SceneObject& parent, std::string name,
                               const Placement& placement) {
    engine::SceneObject& o = parent.scene().createObject(std::move(name), &parent);
    auto& rect = o.add<engine::UiRect>();
    rect.setAnchors(engine::Vec3{placement.anchorMin, 0.0F},
                    engine::Vec3{placement.anchorMax, 0.0F});
    rect.setOffsets(engine::Vec3{placement.offsetMin, 0.0F},
                    engine::Vec3{placement.offsetMax, 0.0F});
    return o;
}

engine::SceneObject& makePanel(engine::SceneObject& parent, std::string name,
                               const Placement& placement, const engine::Colour& colour) {
    engine::SceneObject& o = makePanel(parent, std::move(name), placement);
    o.add<engine::Image>().setColour(colour);
    return o;
}

engine::Label& addLabel(engine::SceneObject& object, float fontSize, const char* alignment,
                        const engine::Colour& colour) {
    auto& label = object.add<engine::Label>();
    label.setFontSize(fontSize);
    label.setAlignmentText(alignment);
    label.setColour(colour);
    return label;
}

engine::Button& addButton(engine::SceneObject& object, engine::SceneObject& target,
                          std::string operation) {
    auto& button = object.add<engine::Button>();
    button.target = &target;
    // The operation is plain text that the compiler cannot check against the target's scripts, so
    // a rename there has to be repeated here by the caller.
    button.operation = std::move(operation);
    return button;
}

std::string withSeconds(std::string text, int seconds) {
    static constexpr std::string_view kPlaceholder = "{seconds}";
    const std::string value = std::to_string(seconds);
    // The search resumes after the inserted digits, so a replacement is not scanned again. With
    // 12, "Wait {seconds} s" matches at 5, becomes "Wait 12 s", and the search goes on from 7.
    // Text without the placeholder comes back unchanged.
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + value.size())) {
        text.replace(at, kPlaceholder.size(), value);
    }
    return text;
}

}  // namespace sdk::ads::views
