/*
 * Holds a reader and a writer callback under each name, so values owned elsewhere can be captured
 * and restored without a copy here. The collection is an engine service, which lets separate
 * callers reach the same set.
 */
#include "engine/replay/start_values.h"

#include <memory>

#include "engine/core/engine.h"

namespace engine {

StartValues& StartValues::of(Engine& engine) {
    if (auto* values = engine.findService<StartValues>()) return *values;
    return engine.addService(std::make_unique<StartValues>());
}

void StartValues::add(std::string name, Read read, Write write) {
    values_[std::move(name)] = {std::move(read), std::move(write)};
}

std::vector<std::pair<std::string, int>> StartValues::read() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [name, value] : values_) out.emplace_back(name, value.first());
    return out;
}

bool StartValues::write(std::string_view name, int value) const {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    // The pair is reader first, writer second.
    it->second.second(value);
    return true;
}

}  // namespace engine
