/*
 * Passes SDL events and the window's size to the input service, and drops them without error when
 * the engine has none.
 */
#include "app/input_bridge.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace app {

void feedInput(engine::Engine& engine, const SDL_Event& event) {
    if (auto* input = engine.findService<engine::Input>()) input->feedSdlEvent(event);
}

void feedWindowSize(engine::Engine& engine, SDL_Window* window) {
    if (auto* input = engine.findService<engine::Input>()) input->readWindowSize(window);
}

}  // namespace app
