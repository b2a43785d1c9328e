#pragma once
// The intro video, played the first time the game starts (the persisted "video" is 0) before
// the content behind it (`game`) shows; the player can speed it up or skip it. The start and
// the end are reported to analytics. Sits on the object with the video player.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class VideoManager : public engine::Script {
  public:
    static constexpr float kFastSpeed = 2.0F;

    static void reflect(engine::ClassBuilder<VideoManager>& b);

    engine::ObjectRef game;
    bool isVideoIncreasSpeed = false;

    void onStart() override;
    void onDestroy() override;

    // Hides the video and shows `game` (the end of the clip, the skip button).
    void EnableGame();
    // 1 plays at double speed, anything else at normal speed.
    void SpeedUpVideo(int a);

  private:
    void videoOver();
    bool handlerSet_ = false;
};

}  // namespace game
