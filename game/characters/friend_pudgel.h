#pragma once
// A friend of the player's, locked in the jail or hanged by a rope. Until freed it plays one of
// three animation variants, drawn at start; once freed it walks after the player and idles
// beside him, for the rest of the scene. The director frees the jailed friends by setting
// `chasing`, which leaves their agent and animation controller as the scene has them, and the
// hanged one through `SetTarget`, which switches both on.
#include "engine/core/component_ref.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/character_orders.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class FriendPudgel : public engine::Script, public FreedFriendOrders {
  public:
    static void reflect(engine::ClassBuilder<FriendPudgel>& b);

    engine::ObjectRef Player;
    bool chasing = false;

    void onStart() override;
    void onFrame() override;

    void SetTarget() override;
    void FollowTarget();

    // The friend's own parts, fetched at start or on the first operation that needs them.
    engine::Animator& anim();
    engine::NavAgent& agent();

  private:
    engine::ComponentRef<engine::Animator> anim_;
    engine::ComponentRef<engine::NavAgent> agent_;
};

}  // namespace game
