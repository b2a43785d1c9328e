/*
 * Holds fixed spellings for event and parameter names, to be passed to the analytics logging
 * calls.
 */
#pragma once
// The SDK's predefined event and parameter names.
namespace sdk::analytics::names {

// These strings are stored with the events as they stand, so changing one separates new records
// from those already in an outbox.
inline constexpr const char* kEventLogin = "login";
inline constexpr const char* kEventPostScore = "post_score";
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kEventJoinGroup = "join_group";
inline constexpr const char* kEventLevelUp = "level_up";

inline constexpr const char* kParameterScore = "score";
inline constexpr const char* kParameterLevelName = "level_name";
inline constexpr const char* kParameterGroupId = "group_id";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterCharacter = "character";

}  // namespace sdk::analytics::names
