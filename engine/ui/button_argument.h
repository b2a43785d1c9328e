#pragma once
// A button's "argument" field is text, converted when pressed to the argument type that the
// called operation declares:
//   int     "3", "-2"            float   "0.5", "2"
//   bool    "true" / "false" (also "1" / "0")
//   string  the text as it is ("Intro")
//   vector  "x y z" or "x,y,z"
//   object  a path from a root object ("Canvas/PausePanel"), or an active object's name
// An operation that takes nothing ignores the argument; an empty argument for an operation
// that needs one is an error.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine {

class Scene;

// nullopt (with `error` set) when the text does not read as `type`.
std::optional<Value> convertArgument(std::string_view text, ValueType type, const Scene& scene,
                                     std::string& error);

}  // namespace engine
