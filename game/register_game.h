#pragma once
namespace engine {
class Engine;
}

namespace game {
// Registers every game script class with the engine, from one explicit list.
void registerGame(engine::Engine& engine);
}  // namespace game
