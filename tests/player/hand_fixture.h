#pragma once
// The player's hand: a trigger box with SlapCollisionDetection, moved by hand onto a target
// and back, so each visit is one real trigger entry after a physics step.
#include "engine/core/scene.h"
#include "game/player/slap_collision_detection.h"
#include "tests/player/player_world.h"

namespace playertest {

class HandWorld : public PlayerWorld {
  protected:
    HandWorld() {
        player({0, 1, -20});
        hand = &object("Hand", kRest);
        box(*hand, {0.4F, 0.4F, 0.4F}, true);
        slapSound = &object("SlapSound", {0, -40, 0});
        sound(*slapSound);
        fenceSound = &object("FenceBreakSound", {0, -40, 0});
        sound(*fenceSound);
        blood = &object("Blood", {0, -40, 0});
        object("Splash", {0, 0, 0}, blood).setActive(false);
        blood->setActive(false);
        tutorial = &object("Tutorial", {0, -40, 0}).add<fakes::FakeTutorial>();
        detector = &hand->add<game::SlapCollisionDetection>();
        detector->Player = playerObject;
        detector->Gm = &director->object();
        detector->Blood = blood;
        detector->ad = fenceSound;
        detector->handAudioSource = slapSound;
        detector->TotorialManager = &tutorial->object();
        frames(1);
    }

    // A prop with the parts the hit table may touch: a box collider, a kinematic body of
    // `mass` without gravity (so pushes show as clean velocity changes), a sound and child 0.
    engine::SceneObject& prop(const std::string& name, const std::string& tag, const Vec3& at,
                              float mass = 1.0F) {
        auto& o = object(name, at);
        o.setTag(tag);
        box(o, {1, 1, 1});
        body(o, true, mass).setUseGravity(false);
        sound(o);
        object(name + "Mark", at, &o);
        return o;
    }

    // The hand meets `target` (one physics step), then goes back to rest (another step).
    void slapInto(engine::SceneObject& target, bool slapping = true) {
        slapper->slapInstance = slapping;
        hand->transform().setPosition(target.transform().position());
        frames(1);
        hand->transform().setPosition(kRest);
        frames(1);
    }

    static constexpr Vec3 kRest{0, 1, 0};
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* slapSound = nullptr;
    engine::SceneObject* fenceSound = nullptr;
    engine::SceneObject* blood = nullptr;
    fakes::FakeTutorial* tutorial = nullptr;
    game::SlapCollisionDetection* detector = nullptr;
};

}  // namespace playertest
