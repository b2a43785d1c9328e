/*
 * Shows the intro clip while the stored "video" is 0 and otherwise goes straight to `game`.
 * onStart picks the path and, on a first run, hooks the end of the clip to videoOver. That and the
 * EnableGame operation share one exit, which swaps the active object from this one to `game` and
 * reports the end.
 */
#include "game/frontend/video_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/video/video_player.h"
#include "game/common/component_access.h"
#include "game/common/direct_events.h"
#include "game/common/prefs.h"

namespace game {

namespace {
engine::VideoPlayer& playerOn(engine::SceneObject& object) {
    auto* player = object.find<engine::VideoPlayer>();
    if (!player) throw engine::SceneError("no VideoPlayer on " + object.path());
    return *player;
}
}  // namespace

void VideoManager::reflect(engine::ClassBuilder<VideoManager>& b) {
    b.field("game", &VideoManager::game);
    b.field("isVideoIncreasSpeed", &VideoManager::isVideoIncreasSpeed);
    b.op("EnableGame", &VideoManager::EnableGame);
    b.op("SpeedUpVideo", &VideoManager::SpeedUpVideo);
    b.needs().field("game").exists();
}

void VideoManager::onStart() {
    auto& store = prefs(engine());
    // A clip already seen hooks no handler and reports neither event.
    if (store.get("video") != 0) {
        require(game, "game").setActive(true);
        object().setActive(false);
        return;
    }
    // Written as playback starts: leaving during the video also counts as seen.
    store.set("video", 1);
    require(game, "game").setActive(false);
    // The callback captures this script by raw pointer, so onDestroy has to clear it.
    playerOn(object()).setOnEnd([this] { videoOver(); });
    handlerSet_ = true;
    logDirectEvent(engine(), "Starting_Video_Start");
}

void VideoManager::onDestroy() {
    // The player outlives this script when only the script is removed.
    if (!handlerSet_) return;
    // Uses find, not playerOn: a player already gone leaves nothing to unhook and raises no error.
    if (auto* player = object().find<engine::VideoPlayer>()) player->setOnEnd(nullptr);
}

void VideoManager::EnableGame() {
    require(game, "game").setActive(true);
    object().setActive(false);
    logDirectEvent(engine(), "Starting_Video_End");
}

void VideoManager::SpeedUpVideo(int a) {
    // Fetched first, so a missing player raises the error before the flag changes.
    auto& player = playerOn(object());
    isVideoIncreasSpeed = a == 1;
    player.setPlaybackSpeed(isVideoIncreasSpeed ? kFastSpeed : 1.0F);
}

void VideoManager::videoOver() {
    log().info("Video Is Over");
    EnableGame();
}

}  // namespace game
