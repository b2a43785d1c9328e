#pragma once
// The jail-gate lever: offers its on-screen button while the player is at it and the gate is
// still shut.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class LeverBtn : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<LeverBtn>& b) {
        b.field("Btn", &LeverBtn::Btn);
        b.field("Gm", &LeverBtn::Gm);
        b.needs().field("Btn").exists();
        b.needs().tagged("GameManager").component("GameManager");
    }

    engine::ObjectRef Btn;
    engine::ObjectRef Gm;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onContactStart(engine::Collider& other) override;
    void onContactStop(engine::Collider& other) override;

  private:
    // The player, while the gate is shut.
    bool playerAtShutGate(engine::Collider& other) const;
};

}  // namespace game
