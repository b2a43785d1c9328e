#include "game/player/collision_detecter.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/common/director.h"

namespace game {

namespace {
constexpr float kBite = 10.0F;
// At or below this the bites have killed the player (the ninth bite from full health).
constexpr float kDeathHealth = 10.0F;
}  // namespace

void CollisionDetecter::ApplyDemage() {
    health -= kBite;
    require(Bar, "Bar").get<engine::Image>().setFillAmount(health / 100.0F);
    if (health > kDeathHealth) return;
    object().get<engine::Animator>().setController(dealth);
    clock().setTimeScale(0.0F);
    require(GameOverPanel, "GameOverPanel").setActive(true);
}

}  // namespace game
