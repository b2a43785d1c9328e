#pragma once
// The player's health against animal bites: each landed bite costs 10, and when health runs
// low the death animation set is swapped in, game time stops and the game-over panel shows.
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class CollisionDetecter : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<CollisionDetecter>& b) {
        b.field("health", &CollisionDetecter::health);
        b.field("Bar", &CollisionDetecter::Bar);
        b.field("dealth", &CollisionDetecter::dealth);
        b.field("GameOverPanel", &CollisionDetecter::GameOverPanel);
        b.op("ApplyDemage", &CollisionDetecter::ApplyDemage);
        // Bites swap in the death controller named by dealth.
        b.needs().animator();
        b.needs().asset("dealth", engine::AssetKind::Controller);
        b.needs().field("Bar").component("Image");
        b.needs().field("GameOverPanel").exists();
    }

    float health = 100.0F;
    engine::ObjectRef Bar;  // the object carrying the health bar's image
    std::string dealth;     // the death animation controller asset, by name
    engine::ObjectRef GameOverPanel;

    void ApplyDemage();
};

}  // namespace game
