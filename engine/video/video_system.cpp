#include "engine/video/video_system.h"

#include <algorithm>

#include "engine/video/video_player.h"

namespace engine {

void VideoSystem::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Late) return;
    // End handlers may deactivate or destroy players (and so change the list): walk a copy and
    // skip any that left it.
    const std::vector<VideoPlayer*> players = players_;
    for (VideoPlayer* p : players) {
        if (std::find(players_.begin(), players_.end(), p) == players_.end()) continue;
        p->advance(time.dt);
    }
}

void VideoSystem::add(VideoPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end())
        players_.push_back(&player);
}

void VideoSystem::remove(VideoPlayer& player) {
    players_.erase(std::remove(players_.begin(), players_.end(), &player), players_.end());
}

}  // namespace engine
