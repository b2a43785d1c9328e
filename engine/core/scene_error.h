#pragma once
// Thrown by engine accessors when a script touches a part of the scene that is not there
// (no rigid body, no child 0, an index past an array, a missing script). The dispatch
// boundary around every handler catches it and logs one error line.
#include <stdexcept>
#include <string>

namespace engine {

class SceneError : public std::runtime_error {
  public:
    explicit SceneError(const std::string& missingPart) : std::runtime_error(missingPart) {}
};

}  // namespace engine
