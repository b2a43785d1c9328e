/*
 * Makes a freed friend follow the player with its nav agent, switching its animator between
 * walking and idling. Each frame goes through FollowTarget, which does nothing until chasing is
 * true and the agent is enabled. SetTarget provides both, while setting chasing alone relies on
 * the agent being on already.
 */
#include "game/characters/friend_pudgel.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "game/characters/agent_arrival.h"
#include "game/common/script_fields.h"

namespace game {

void FriendPudgel::reflect(engine::ClassBuilder<FriendPudgel>& b) {
    b.field("Player", &FriendPudgel::Player);
    b.field("chasing", &FriendPudgel::chasing);
    b.op("SetTarget", &FriendPudgel::SetTarget);
    b.op("FollowTarget", &FriendPudgel::FollowTarget);
    b.needs().component("NavAgent");
    b.needs().animator().parameter("Value").parameter("idle").parameter("walk");
}

engine::Animator& FriendPudgel::anim() {
    if (!anim_) anim_ = &object().get<engine::Animator>();
    return *anim_;
}

engine::NavAgent& FriendPudgel::agent() {
    if (!agent_) agent_ = &object().get<engine::NavAgent>();
    return *agent_;
}

void FriendPudgel::onStart() {
    // A Player assigned in the scene is kept; the tag is searched only when there is none.
    if (!Player) Player = scene().findByTag("Player");
    anim();
    agent();
    // The upper bound is exclusive, so this gives 1, 2 or 3, one for each variant.
    anim().setInt("Value", random().range(1, 4));
}

void FriendPudgel::onFrame() {
    FollowTarget();
}

void FriendPudgel::SetTarget() {
    chasing = true;
    agent().setEnabled(true);
    anim().setEnabled(true);
}

void FriendPudgel::FollowTarget() {
    if (!chasing) return;
    engine::NavAgent& nav = agent();
    // Freed through the gate with its agent off (as the scene left it), it stays where it is.
    if (!nav.enabled()) return;
    nav.setDestination(required(Player, "Player").transform().position());
    engine::Animator& a = anim();
    // The animation changes only at two moments: to walking while a path is being computed, and to
    // idling on arrival. In the frames between, the flags keep their last values.
    if (nav.pathPending()) {
        a.setBool("idle", false);
        a.setBool("walk", true);
        log().info(" farmer ne nai pakar liya");
        return;
    }
    if (!agentArrived(nav)) return;
    log().info(" farmer ne pakar liya");
    a.setBool("idle", true);
    a.setBool("walk", false);
}

}  // namespace game
