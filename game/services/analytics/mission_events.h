#pragma once
// The names of the mission events the analytics reporter sends, looked up by id. Each kind has
// its own id range; an id outside it has no event.
#include <optional>
#include <string>

namespace game {

enum class MissionEvent { Start, Fail, Restart, End };

// Start, Fail and Restart take the mission index 0..10; End takes the index after the completed
// mission, 1..11.
std::optional<std::string> missionEventName(MissionEvent kind, int id);
// Pick-ups: 1 fire gun (crops), 2 knife (hanged friend), 3 fire gun (store room).
std::optional<std::string> pickUpEventName(int id);

}  // namespace game
