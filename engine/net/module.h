#pragma once
namespace engine {
class Engine;
// Registers the network service (reachability), with the BB_NETWORK setting applied.
void registerNetModule(Engine& engine);
}  // namespace engine
