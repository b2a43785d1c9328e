#pragma once
// The one instance of a service script (ad manager, analytics reporter), kept per engine rather
// than in a process-wide static so that every engine (each test, each run) starts without one.
#include <memory>

#include "engine/core/engine.h"

namespace game {

template <class T>
struct InstanceSlot {
    T* instance = nullptr;
};

template <class T>
InstanceSlot<T>& instanceSlot(engine::Engine& engine) {
    if (auto* slot = engine.findService<InstanceSlot<T>>()) return *slot;
    return engine.addService(std::make_unique<InstanceSlot<T>>());
}

}  // namespace game
