#pragma once
// What a swinging volume (the hand, the sword) touches. A swing hits what the volume meets
// while it is under way and, once, what the volume already rests against when it begins: a
// swing from a standing start against a target counts.
#include <functional>
#include <vector>

#include "engine/core/object_ref.h"

namespace engine {
class Collider;
}

namespace game {

class SwingContacts {
  public:
    using Hit = std::function<void(engine::Collider&)>;

    // A collider entered the volume. While a swing is under way it is hit; when this is the
    // first the volume hears of the swing, what it already touches is hit first.
    void entered(engine::Collider& other, bool swinging, const Hit& hit);
    void left(const engine::Collider& other);
    // Once a frame: a swing that began since the last look hits what the volume touches.
    void frame(bool swinging, const Hit& hit);

  private:
    // A collider inside the volume; the reference tells when its object is gone.
    struct Touching {
        engine::ObjectRef object;
        engine::Collider* collider;
    };

    void beginSwing(const engine::Collider* entering, const Hit& hit);
    static bool stillThere(const Touching& t);

    std::vector<Touching> touching_;
    bool wasSwinging_ = false;
};

}  // namespace game
