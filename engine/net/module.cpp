/*
 * Hands the engine a Network that probes the real interfaces, then applies the environment's
 * override; an unset variable arrives as null and changes nothing.
 */
#include "engine/net/module.h"

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/net/reachability.h"

namespace engine {

void registerNetModule(Engine& engine) {
    auto& network = engine.addService(std::make_unique<Network>());
    network.applySetting(std::getenv("BB_NETWORK"), engine.log());
}

}  // namespace engine
