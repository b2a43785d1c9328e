#pragma once
// Asks the store for a review prompt after a lost level. This platform has no store prompt, so
// the request does nothing; the director still calls it where a store would be asked.
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class iOSReviewRequest : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<iOSReviewRequest>& b) {
        b.op("Request", &iOSReviewRequest::Request);
    }
    void Request() {}
};

}  // namespace game
