#pragma once
// The kinds of named asset that components and scripts refer to by a string field.
#include <string_view>

namespace engine {

enum class AssetKind { Material, AnimationClip, Controller, Sprite, Sound, Video };

// "material", "animation clip", ... for messages.
std::string_view assetKindName(AssetKind kind);

}  // namespace engine
