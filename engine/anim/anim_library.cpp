/*
 * Turns asset names into parsed animation clips and controllers, each held in a map and handed out
 * as a shared pointer. Both lookups try their map first, then read the JSON through one helper,
 * parse it and store the result. Loading a controller calls back into the clip lookup, so
 * controllers that name the same clip share one object. Failures end here as a log line and a null
 * pointer, so callers must test what they get.
 */
#include "engine/anim/anim_library.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Reads a JSON asset; logs and returns nullopt when it cannot.
std::optional<nlohmann::json> readAsset(const std::filesystem::path& assetsDir,
                                        std::string_view folder, std::string_view name,
                                        std::string_view what, ConsoleLog& log) {
    const std::string label = std::string(what) + " \"" + std::string(name) + "\"";
    // Checked before the name goes into a path, so a refused name does not reach the disk.
    if (!isPlainAssetName(name)) {
        log.error(label + " refused: not a plain asset name");
        return std::nullopt;
    }
    auto file = findAsset(assetsDir, folder, name, ".json");
    if (!file) {
        log.error(label + " not found in " + (assetsDir / folder).string());
        return std::nullopt;
    }
    std::ifstream in(*file);
    // The false turns off exceptions: bad text gives a discarded value, tested next. A file that
    // cannot be opened reads as empty and ends the same way.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        log.error(label + ": " + file->string() + " is not valid JSON");
        return std::nullopt;
    }
    return json;
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path assetsDir, ConsoleLog& log)
    : assetsDir_(std::move(assetsDir)), log_(log) {}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view name) {
    // The maps compare with std::less<>, so a hit is found from the string_view without building a
    // string. A hit may be a stored null.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AnimationClip> loaded;
    if (auto json = readAsset(assetsDir_, "anim/clips", name, "animation clip", log_)) {
        try {
            // Parsing may throw on JSON that is valid but not a proper clip. The catch then leaves
            // loaded null.
            loaded = std::make_shared<const AnimationClip>(parseClip(*json, std::string(name)));
        } catch (const std::exception& e) {
            log_.error("animation clip \"" + std::string(name) + "\": " + e.what());
        }
    }
    clips_.emplace(std::string(name), loaded);
    return loaded;
}

std::shared_ptr<const ControllerAsset> AnimationLibrary::controller(std::string_view name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    std::shared_ptr<const ControllerAsset> loaded;
    if (auto json = readAsset(assetsDir_, "anim", name, "animation controller", log_)) {
        try {
            loaded = std::make_shared<const ControllerAsset>(
                parseController(*json, std::string(name),
                                [this](std::string_view clipName) { return clip(clipName); }));
        } catch (const std::exception& e) {
            log_.error("animation controller \"" + std::string(name) + "\": " + e.what());
        }
    }
    // Stored on failure as well, so a file repaired later is not read again by this library.
    controllers_.emplace(std::string(name), loaded);
    return loaded;
}

}  // namespace engine
