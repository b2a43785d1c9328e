#pragma once
// The throwable fire gun: launched from the player's hand along a ballistic arc onto its
// target, after which the director lights the crops or, in the last mission, the store room.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class Launcher : public engine::Script {
  public:
    static constexpr int kCropMission = 8;
    static constexpr int kStoreRoomMission = 10;
    // Seconds from the throw to the fire.
    static constexpr float kFireDelay = 3.0F;

    static void reflect(engine::ClassBuilder<Launcher>& b);

    engine::ObjectRef _bullseye;   // the throw target
    engine::ObjectRef _bullseye1;  // the crop field, the target in the crop mission
    float _angle = 45.0F;          // launch elevation in degrees, 20 to 70 in the scene
    engine::ObjectRef Gm;
    // Kept for the scene editor; the throw reads neither.
    float targetRange = 0.0F;
    bool ready = false;

    void onStart() override;

    void Launch();
    void CropFireEnable();
    void StorageFireEnabe();
};

}  // namespace game
