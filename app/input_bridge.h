#pragma once
// Where the window hands each SDL event, and its own size, to the input module.
union SDL_Event;
struct SDL_Window;

namespace engine {
class Engine;
}

namespace app {

void feedInput(engine::Engine& engine, const SDL_Event& event);
// The window's size as it is now (points and drawable pixels): touches and clicks land where
// the UI is drawn from the first frame on, whether or not a resize event ever comes.
void feedWindowSize(engine::Engine& engine, SDL_Window* window);

}  // namespace app
