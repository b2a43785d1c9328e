// Animation controllers as the library reads them, then played: any bytes are refused with a
// reason or give a controller that runs its states, transitions, clips and events safely.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/controller_asset.h"
#include "engine/anim/controller_player.h"
#include "engine/anim/pose.h"

namespace {

// States may name clips kept beside the controller: a small one stands in for all of them.
std::shared_ptr<const engine::AnimationClip> namedClip(std::string_view name) {
    if (name.empty() || name.front() == 'x') return nullptr;  // some names find nothing
    static const auto clip = std::make_shared<const engine::AnimationClip>(engine::parseClip(
        nlohmann::json::parse(R"({"length": 0.5, "tracks": [{"path": "Hand", "position":
            [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 1, 0]}]}],
            "events": [{"t": 0.25, "op": "Hit", "arg": 2}]})"),
        "stand-in"));
    return clip;
}

void play(const std::shared_ptr<const engine::ControllerAsset>& asset) {
    engine::ControllerPlayer player;
    player.reset(asset);
    const engine::PathTable paths(asset.get());
    const std::vector<engine::LocalPose> rest(paths.size());
    std::vector<const engine::ClipEvent*> fired;
    for (int frame = 0; frame < 40; ++frame) {
        // Every declared parameter flips now and then, so transitions get their chance.
        for (const auto& param : asset->params) {
            const engine::Value value = param.type == engine::ParamType::Float
                                            ? engine::Value(static_cast<float>(frame) * 0.25F)
                                        : param.type == engine::ParamType::Int
                                            ? engine::Value(frame % 3)
                                            : engine::Value(frame % 2 == 0);
            player.set(param.name, value, param.type);
        }
        fired.clear();
        player.advance(frame % 5 == 0 ? 0.0F : 1.0F / 30.0F, fired);
        for (size_t layer = 0; layer < player.layerCount(); ++layer) {
            const auto& state = asset->layers[layer].states;
            const int current = player.layer(layer).state;
            if (current < 0 || current >= static_cast<int>(state.size())) continue;
            if (const auto& clip = state[static_cast<size_t>(current)].clip) {
                engine::Pose pose;
                engine::samplePose(*clip, static_cast<float>(player.layer(layer).clipTime), paths,
                                   rest, pose);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // As the library reads its files: bad JSON is refused before the controller is read.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    std::shared_ptr<const engine::ControllerAsset> asset;
    try {
        asset = std::make_shared<const engine::ControllerAsset>(
            engine::parseController(json, "fuzz", namedClip));
    } catch (const std::exception&) {
        return 0;  // refused with a reason, as the library logs it
    }
    play(asset);
    return 0;
}
