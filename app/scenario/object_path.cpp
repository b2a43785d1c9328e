/*
 * Finds the scene object that a scenario path names. The path is cut at its slashes; the first
 * segment picks a starting object by name, by "#tag", or through an object field of a component,
 * and each later one steps down to a child. In "Farm:Spawner.cows[2]/Body", viaField() takes the
 * third entry of the list cows on Farm's Spawner, and the loop then goes to its child Body. The
 * first step that fails writes `error` and the result is null.
 */
#include "app/scenario/object_path.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "app/scenario/tokens.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace app {

namespace {
std::vector<std::string> splitSegments(std::string_view path) {
    // Slashes inside [..] never occur; a field part "A:S.f[2]" contains no slash either.
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one past the end so that the last segment is stored too. An empty path therefore gives
    // one empty segment, and "A//B" has an empty one in the middle.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            out.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// A list or child index: digits only, and small enough to be one.
std::optional<size_t> parseIndex(std::string_view s) {
    // from_chars alone would read "12abc" as 12, so every character must be a digit. The cast is
    // needed because isdigit is undefined for negative chars.
    const bool digits = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    size_t value = 0;
    // A number too large for size_t fails here instead of wrapping.
    if (!digits || std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

engine::SceneObject* findBase(engine::Scene& scene, const std::string& base, std::string& error) {
    if (!base.empty() && base.front() == '#') {
        engine::SceneObject* o = scene.findByTag(base.substr(1));
        if (!o) error = "no active object tagged \"" + base.substr(1) + "\"";
        return o;
    }
    engine::SceneObject* o = scene.findByName(base);
    if (!o) error = "no active object named \"" + base + "\"";
    return o;
}

// "Obj:Script.field" or "Obj:Script.field[i]".
engine::SceneObject* viaField(engine::Scene& scene, const std::string& base, std::string& error) {
    // The caller has made sure there is a colon; the first one separates the holder from the
    // member.
    const size_t colon = base.find(':');
    engine::SceneObject* holder = findBase(scene, base.substr(0, colon), error);
    if (!holder) return nullptr;
    std::string member = base.substr(colon + 1);
    std::optional<size_t> index;
    if (const size_t bracket = member.find('['); bracket != std::string::npos) {
        // For "S.f[2]" the bracket is at 3 and the size is 6, so 6 - 3 - 2 = 1 character, "2", is
        // parsed. A missing "]" or empty brackets leave index unset and end in the error below.
        if (member.back() == ']')
            index = parseIndex(
                std::string_view(member).substr(bracket + 1, member.size() - bracket - 2));
        if (!index) {
            error = "bad index in \"" + base + "\"";
            return nullptr;
        }
        member = member.substr(0, bracket);
    }
    const size_t dot = member.find('.');
    if (dot == std::string::npos) {
        error = "expected SCRIPT.FIELD in \"" + base + "\"";
        return nullptr;
    }
    engine::Component* script = holder->findByClassOrKind(member.substr(0, dot));
    if (!script) {
        error = "no " + member.substr(0, dot) + " on " + holder->path();
        return nullptr;
    }
    const engine::FieldInfo* field = script->classInfo().field(member.substr(dot + 1));
    // element is the entry type for a list, so this lets through both single objects and lists of
    // them.
    if (!field || field->type.element != engine::ValueType::Object) {
        error = "no object field " + member + " on " + holder->path();
        return nullptr;
    }
    const engine::Value held = field->get(*script);
    // The entry is read where it lies: assigning it over the list that holds it would free it
    // mid-copy.
    const engine::Value* chosen = &held;
    // Index and field must agree: a single object takes none, a list needs one.
    if (!field->type.list && index) {
        error = member + " holds one object, not a list";
        return nullptr;
    }
    if (field->type.list) {
        const auto& list = std::get<engine::ValueList>(held);
        if (!index) {
            error = member + " is a list: give an index, as in " + member + "[0]";
            return nullptr;
        }
        if (*index >= list.size()) {
            error = member + " has no index " + std::to_string(*index) + " (size " +
                    std::to_string(list.size()) + ")";
            return nullptr;
        }
        chosen = &list[*index];
    }
    // `held` must still be alive here, since `chosen` points to it or into its list.
    engine::SceneObject* o = engine::toObject(*chosen).get();
    if (!o) error = member + " holds no object";
    return o;
}
}  // namespace

engine::SceneObject* resolveObjectPath(engine::Scene& scene, std::string_view path,
                                       std::string& error) {
    const std::vector<std::string> segments = splitSegments(path);
    // Always present, as splitSegments() returns at least one segment.
    const std::string& base = segments.front();
    engine::SceneObject* at = base.find(':') != std::string::npos ? viaField(scene, base, error)
                                                                  : findBase(scene, base, error);
    for (size_t i = 1; at && i < segments.size(); ++i) {
        const std::string& seg = segments[i];
        // A name wins over a position: "2" is the third child only when no child is called "2".
        engine::SceneObject* next = at->findChild(seg);
        if (!next) {
            if (const auto index = parseIndex(seg); index && *index < at->childCount())
                next = &at->child(*index);
        }
        // Written before `at` moves on, because the message needs the parent's path.
        if (!next) error = "no child \"" + seg + "\" under " + at->path();
        at = next;
    }
    return at;
}

}  // namespace app
