/*
 * Turns the loosely typed values of the binding layer into plain C++ types and into readable text.
 * A conversion first tries the alternative it wants, then any it can widen from, and otherwise
 * ends in a thrown SceneError naming both types. Field setters and operation arguments reach these
 * conversions through FieldTraits, so loosening one here loosens it for both.
 */
#include "engine/core/value.h"

#include <cstdio>

#include "engine/core/scene_object.h"

namespace engine {

std::string_view valueTypeName(ValueType type) {
    switch (type) {
        case ValueType::None:
            return "nothing";
        case ValueType::Bool:
            return "bool";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::Vector:
            return "vector";
        case ValueType::Rgba:
            return "colour";
        case ValueType::Object:
            return "object";
        case ValueType::List:
            return "list";
    }
    // Kept outside the switch for a value that matches no enumerator, such as the cast index of a
    // variant left valueless by an exception.
    return "nothing";
}

namespace {
// With %g a float keeps six significant digits and loses trailing zeros: 2.0 prints as 2 and
// 1234567 as 1.23457e+06. The text is for reading, not for restoring the exact value.
std::string fmtFloat(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

// Being noreturn lets the conversions end in this call without a return statement after it.
[[noreturn]] void wrongType(const Value& v, ValueType wanted) {
    throw SceneError(std::string("expected ") + std::string(valueTypeName(wanted)) + ", got " +
                     std::string(valueTypeName(v.type())));
}
}  // namespace

std::string describe(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmtFloat(f); }
        std::string operator()(const std::string& s) const { return '"' + s + '"'; }
        std::string operator()(const Vec3& v) const {
            return "(" + fmtFloat(v.x) + ", " + fmtFloat(v.y) + ", " + fmtFloat(v.z) + ")";
        }
        std::string operator()(const Colour& c) const {
            return "rgba(" + fmtFloat(c.r) + ", " + fmtFloat(c.g) + ", " + fmtFloat(c.b) + ", " +
                   fmtFloat(c.a) + ")";
        }
        std::string operator()(const ObjectRef& r) const {
            SceneObject* o = r.get();
            // An empty reference prints as "null", which keeps it apart from the "none" of a value
            // that holds nothing.
            return o ? o->path() : "null";
        }
        std::string operator()(const ValueList& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i) {
                if (i) out += ", ";
                // Recurses, so a list inside a list prints with its own brackets.
                out += describe(list[i]);
            }
            return out + "]";
        }
    };
    // Value derives from std::variant; the cast hands std::visit the variant itself instead of
    // relying on its support for derived classes.
    return std::visit(Visitor{}, static_cast<const Value::variant&>(value));
}

bool toBool(const Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const int* i = std::get_if<int>(&v)) return *i != 0;
    wrongType(v, ValueType::Bool);
}

int toInt(const Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    wrongType(v, ValueType::Int);
}

float toFloat(const Value& v) {
    if (const float* f = std::get_if<float>(&v)) return *f;
    // Whole numbers widen, so 2 is accepted where 2.0 is meant. The reverse does not hold: toInt
    // throws on a float rather than drop its fraction.
    if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    wrongType(v, ValueType::Float);
}

std::string toString(const Value& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    wrongType(v, ValueType::String);
}

Vec3 toVector(const Value& v) {
    if (const Vec3* p = std::get_if<Vec3>(&v)) return *p;
    wrongType(v, ValueType::Vector);
}

Colour toColour(const Value& v) {
    if (const Colour* c = std::get_if<Colour>(&v)) return *c;
    // A three-part vector becomes an opaque colour: (0.2, 0.4, 0.6) gives an alpha of 1.
    if (const Vec3* p = std::get_if<Vec3>(&v)) return Colour{*p, 1.0F};
    wrongType(v, ValueType::Rgba);
}

ObjectRef toObject(const Value& v) {
    if (const ObjectRef* r = std::get_if<ObjectRef>(&v)) return *r;
    // Nothing converts to a default reference, which lets an object field be set to none. The
    // other conversions throw on it.
    if (v.isNone()) return {};
    wrongType(v, ValueType::Object);
}

}  // namespace engine
