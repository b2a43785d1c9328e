/*
 * Loads a particle effect's JSON the first time its name is asked for and answers later requests,
 * failures included, from the map.
 */
#include "engine/fx/effect_library.h"

#include "engine/core/assets.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<const EffectDefinition> EffectLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // A name that finds nothing is remembered too, so its message comes once.
    auto& cached = cache_[std::string(name)];
    auto file = findAsset(assetsDir_, "effects", name, ".json");
    if (!file) {
        log_.warning("no particle effect named \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::string error;
    if (const auto text = readFileText(*file, error)) {
        if (auto effect = parseEffect(*text, error))
            cached = std::make_shared<const EffectDefinition>(*effect);
    }
    // cached refers to the map's own entry, which is still null if reading or parsing failed; both
    // steps share one error string.
    if (!cached) log_.error("particle effect " + file->string() + ": " + error);
    return cached;
}

}  // namespace engine
