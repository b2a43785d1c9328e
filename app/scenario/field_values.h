#pragma once
// What the scenario commands share: comparing a found value with a wanted one, reading a
// true/false word, and finding "Script.field" on an object.
#include <string>

#include "app/scenario/tokens.h"
#include "engine/core/value.h"

namespace engine {
class Component;
class SceneObject;
struct FieldInfo;
}  // namespace engine

namespace app {

// Numbers match within this much.
constexpr double kTolerance = 1e-4;

// Applies OP (==, !=, <, <=, >, >=) to found and wanted; sets `ok` false when they cannot be
// compared (an order between words, say).
bool compare(const engine::Value& found, const std::string& op, const engine::Value& wanted,
             bool& ok);

// An unquoted true or false.
bool parseBool(const Token& t, bool& out);

// "Script.field" on an object: the component and the field, or an error text.
struct FieldRef {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
};
FieldRef findField(engine::SceneObject& object, const std::string& member, std::string& error);

}  // namespace app
