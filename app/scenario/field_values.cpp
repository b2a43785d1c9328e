/*
 * Holds the rules by which scenario checks compare values and find fields. compare() sends two
 * numbers, whole or not, through a tolerant comparison, and anything else through sameValue(),
 * which knows only equal and different. An operator that does not fit is reported through `ok`,
 * apart from a plain mismatch. findField() turns "Script.field" into a component and field pair
 * for the commands to read or write.
 */
#include "app/scenario/field_values.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace app {

using engine::Value;
using engine::ValueType;

namespace {

bool isNumber(const Value& v) {
    return v.type() == ValueType::Int || v.type() == ValueType::Float;
}

// Only for values that passed isNumber(); std::get throws on another type.
double asNumber(const Value& v) {
    return v.type() == ValueType::Int ? static_cast<double>(std::get<int>(v))
                                      : static_cast<double>(std::get<float>(v));
}

bool compareNumbers(double a, const std::string& op, double b, bool& ok) {
    // The strict orders exclude near-equal numbers: 1.0 against 1.00005 is "==" and "<=", but not
    // "<". With NaN equal is false, so only "!=" holds.
    const bool equal = std::abs(a - b) <= kTolerance;
    if (op == "==") return equal;
    if (op == "!=") return !equal;
    if (op == "<") return a < b && !equal;
    if (op == "<=") return a < b || equal;
    if (op == ">") return a > b && !equal;
    if (op == ">=") return a > b || equal;
    ok = false;
    return false;
}

// Words, flags and objects only match or differ; an object matches its name or its path.
bool sameValue(const Value& found, const Value& wanted) {
    if (found.type() == ValueType::Bool && wanted.type() == ValueType::Bool)
        return std::get<bool>(found) == std::get<bool>(wanted);
    if (found.type() == ValueType::String && wanted.type() == ValueType::String)
        return std::get<std::string>(found) == std::get<std::string>(wanted);
    if (found.type() == ValueType::Object && wanted.type() == ValueType::String) {
        const engine::SceneObject* o = std::get<engine::ObjectRef>(found).get();
        // An empty reference goes by the name "null", so a check can ask for it.
        return (o ? o->name() : "null") == std::get<std::string>(wanted) ||
               (o && o->path() == std::get<std::string>(wanted));
    }
    // Other pairs, mixed types among them, are equal when their printed forms are.
    return engine::describe(found) == engine::describe(wanted);
}

}  // namespace

bool compare(const Value& found, const std::string& op, const Value& wanted, bool& ok) {
    // Set first, so a value left from an earlier call does not matter.
    ok = true;
    if (isNumber(found) && isNumber(wanted))
        return compareNumbers(asNumber(found), op, asNumber(wanted), ok);
    if (op == "==") return sameValue(found, wanted);
    if (op == "!=") return !sameValue(found, wanted);
    ok = false;
    return false;
}

// `out` keeps its value when the result is false.
bool parseBool(const Token& t, bool& out) {
    if (t.quoted) return false;
    if (t.text == "true") {
        out = true;
        return true;
    }
    if (t.text == "false") {
        out = false;
        return true;
    }
    return false;
}

FieldRef findField(engine::SceneObject& object, const std::string& member, std::string& error) {
    // Splits at the last dot: "A.B.speed" is field speed of component A.B.
    const size_t dot = member.rfind('.');
    if (dot == std::string::npos) {
        error = "expected SCRIPT.FIELD, got \"" + member + "\"";
        return {};
    }
    engine::Component* c = object.findByClassOrKind(member.substr(0, dot));
    if (!c) {
        error = "no " + member.substr(0, dot) + " on " + object.path();
        return {};
    }
    const engine::FieldInfo* f = c->classInfo().field(member.substr(dot + 1));
    if (!f) {
        error = c->classInfo().name + " has no field " + member.substr(dot + 1);
        return {};
    }
    // Both pointers are set here and both are null on each failure, so testing `field` alone is
    // enough. They point into the object and its class info and are not owned.
    return {c, f};
}

}  // namespace app
