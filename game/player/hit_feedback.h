#pragma once
// What a player sees and hears of every slap that lands, beside the hand's own hit rules: a
// flash where the hand meets the target, a thud, a short camera shake when a character is
// knocked down and a puff of dust from a prop knocked over. It only shows: it changes nothing
// the game keeps. It follows the hand's swing the way the hit rules do, so the two agree on
// what a slap touched.
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/player/swing_contacts.h"

namespace engine {
class Collider;
}

namespace game {

class HitFeedback : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<HitFeedback>& b);

    engine::ObjectRef Player;  // its slap flag says whether the hand is swinging
    engine::ObjectRef flash;   // a particle emitter, played where the hand lands
    engine::ObjectRef dust;    // a particle emitter, played at the foot of a prop knocked over
    engine::ObjectRef camera;  // a camera with a shake
    engine::ObjectRef sound;   // an audio source, played on every hit
    std::vector<std::string> hitTags;        // what a slap lands on
    std::vector<std::string> knockDownTags;  // characters a slap knocks down: the camera shakes
    std::vector<std::string> propTags;       // props a slap knocks over: dust
    float shakeStrength = 0.12F;             // metres
    float shakeSeconds = 0.35F;

    void onOverlapStart(engine::Collider& other) override;
    void onOverlapStop(engine::Collider& other) override;
    void onFrame() override;

  private:
    bool swinging() const;
    void landed(engine::Collider& touched);

    SwingContacts swing_;
};

}  // namespace game
