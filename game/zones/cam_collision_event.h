#pragma once
// The farmer's surveillance camera: the player walking into its view alerts the farmer once
// per entry, and the view volume shows the alert material until he leaves.
#include <memory>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class Material;
}

namespace game {

class CamCollisionEvent : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<CamCollisionEvent>& b) {
        b.field("GM", &CamCollisionEvent::GM);
        b.field("checker", &CamCollisionEvent::checker);
        // The view volume tints its renderer while the player is inside.
        b.needs().component("collider");
        b.needs().component("MeshRenderer");
        b.needs().field("GM").component("GameManager");
    }

    engine::ObjectRef GM;
    bool checker = false;  // the player is inside the view volume

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;

    const std::shared_ptr<engine::Material>& defaulTexture() const { return defaulTexture_; }
    const std::shared_ptr<engine::Material>& alterMaterial() const { return alterMaterial_; }

  private:
    std::shared_ptr<engine::Material> defaulTexture_;
    std::shared_ptr<engine::Material> alterMaterial_;
};

}  // namespace game
