#include "app/input_bridge.h"

#include <SDL.h>

#include "engine/core/engine.h"

namespace app {

// The input module's event entry is not part of the engine yet; until it is, window events
// reach nothing but the window itself (quit, focus, fullscreen keys).
void feedInput(engine::Engine& /*engine*/, const SDL_Event& /*event*/) {}

}  // namespace app
