#pragma once
// How many frames a second the window may draw: 30 or 60, the lower of the command line's cap
// and the player's setting (when the game has one).
namespace engine {
class Engine;
}

namespace app {

int frameCap(int commandLineCap, const engine::Engine& engine);

}  // namespace app
