/*
 * Turns an asset kind and a name into a file path, and for data assets into parsed JSON. The kind
 * selects both the folder and the extensions to try, and loading goes through the same lookup, so
 * the name check covers it too.
 */
#include "engine/resources/resources.h"

#include <array>
#include <fstream>
#include <span>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::span<const std::string_view> extensions(AssetKind kind) {
    static constexpr std::array<std::string_view, 1> kJson{".json"};
    static constexpr std::array<std::string_view, 1> kPng{".png"};
    static constexpr std::array<std::string_view, 2> kAudio{".wav", ".ogg"};
    static constexpr std::array<std::string_view, 1> kAsNamed{""};
    switch (kind) {
        case AssetKind::Sprite:
            return kPng;
        case AssetKind::Sound:
            return kAudio;
        case AssetKind::Video:
            return kAsNamed;
        // Materials, animation clips and controllers all end up here.
        default:
            return kJson;
    }
}

}  // namespace

std::string_view assetFolder(AssetKind kind) {
    switch (kind) {
        case AssetKind::Material:
            return "materials";
        case AssetKind::AnimationClip:
            return "anim/clips";
        case AssetKind::Controller:
            return "anim";
        case AssetKind::Sprite:
            return "sprites";
        case AssetKind::Sound:
            return "sounds";
        case AssetKind::Video:
            return "video";
    }
    return "";
}

Resources::Resources(ConsoleLog& log, std::filesystem::path assetsDir)
    : log_(log), assetsDir_(std::move(assetsDir)) {}

std::optional<std::filesystem::path> Resources::find(AssetKind kind, std::string_view name) const {
    // The name is checked before it takes part in a path.
    if (!isPlainAssetName(name)) {
        log_.error("refused asset name \"" + std::string(name) + "\" outside " +
                   std::string(assetFolder(kind)));
        return std::nullopt;
    }
    // The first match wins, so a sound present in both formats resolves to the .wav file.
    for (std::string_view ext : extensions(kind)) {
        if (auto file = findAsset(assetsDir_, assetFolder(kind), name, ext)) return file;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::loadData(AssetKind kind, std::string_view name) const {
    const auto file = find(kind, name);
    if (!file) return std::nullopt;
    std::ifstream in(*file);
    // With exceptions turned off, a syntax error comes back as a discarded value. A file that
    // cannot be opened reads as empty input and ends in the same error.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        log_.error("cannot parse " + file->string());
        return std::nullopt;
    }
    return data;
}

}  // namespace engine
