/*
 * Turns an asset kind into words for messages; the switch has no default, so a value outside the
 * listed kinds drops out of it and reads as "asset".
 */
#include "engine/core/asset_kind.h"

namespace engine {

std::string_view assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Material:
            return "material";
        case AssetKind::AnimationClip:
            return "animation clip";
        case AssetKind::Controller:
            return "animation controller";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Video:
            return "video";
    }
    return "asset";
}

}  // namespace engine
