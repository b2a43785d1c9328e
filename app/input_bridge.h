#pragma once
// Where the window hands each SDL event to the input module.
union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

void feedInput(engine::Engine& engine, const SDL_Event& event);

}  // namespace app
