/*
 * Registers eight component classes with the engine's type registry, then gives its scene the
 * system that drives them. It keeps no state of its own: everything goes into the engine passed
 * in. A caller has to register the input module before calling this.
 */
#include "engine/ui/module.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/button_look.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

void registerUiModule(Engine& engine) {
    engine.types().add<Canvas>("Canvas", "canvas");
    engine.types().add<UiRect>("UiRect", "rect");
    engine.types().add<Label>("Label", "label");
    engine.types().add<Image>("Image", "image");
    engine.types().add<Button>("Button", "button");
    engine.types().add<ButtonLook>("ButtonLook");
    engine.types().add<Slider>("Slider", "slider");
    engine.types().add<Toggle>("Toggle", "toggle");
    // Registered after the input module's system, so touches are applied before they are routed.
    engine.scene().addSystem(std::make_unique<UiSystem>(engine));
}

}  // namespace engine
