/*
 * Checks a loaded scene against the needs its component classes declare, and adds a problem to the
 * load report for each one not met. Construction indexes the known component names and the first
 * object with each tag; the run then visits each component in the tree. A need is resolved to
 * target objects where it has any, and each target is tested by kind. Checking goes on after a
 * failure, so one load can report many problems.
 */
#include "engine/scene/scene_contracts.h"

#include <functional>
#include <set>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

// An object a need points at, with how it was reached when that is not plain from its path
// ("Dogs[1]").
struct Target {
    // A borrowed pointer into the scene tree. Targets are created only for objects that were
    // found, so later code uses it without a null test.
    SceneObject* object = nullptr;
    std::string via;
};

std::string describe(const Target& t) {
    return t.via.empty() ? t.object->path() : t.object->path() + " (" + t.via + ")";
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The condition only appears in the message, for instance " (in mode 1, 2)" for the label "mode"
// with values 1 and 2. The checks run without evaluating it. An empty label adds nothing.
std::string conditionText(const NeedCondition& c) {
    if (c.label.empty()) return "";
    std::string out = " (in " + c.label + " ";
    for (size_t i = 0; i < c.values.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(c.values[i]);
    }
    return out + ")";
}

// Visits the parent before its children and the children in order, which decides which object
// counts as first for a tag. The callback must not add or remove children, since the loop is
// iterating over them.
void visitTree(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    fn(o);
    for (const auto& c : o.children()) visitTree(*c, fn);
}

// Keeps references to the roots, origins and report, so it must not outlive the call that supplies
// them.
class NeedChecker {
  public:
    NeedChecker(Engine& engine, const std::vector<std::shared_ptr<SceneObject>>& roots,
                const SceneOrigins& origins, SceneLoadReport& report)
        : roots_(roots),
          origins_(origins),
          report_(report),
          resources_(engine.log(), engine.options().assetsDir) {
        // A need may name either a class or a kind, so both go into the one set. This lets an
        // unknown name be told apart from a component that is merely absent.
        for (const ClassInfo* info : engine.types().all()) {
            componentNames_.insert(info->name);
            componentNames_.insert(info->kind);
        }
        for (const auto& root : roots_) {
            // emplace leaves an existing entry alone, so the first object in visiting order keeps
            // the tag.
            visitTree(*root, [&](SceneObject& o) { firstTagged_.emplace(o.tag(), &o); });
        }
    }

    void run() {
        for (const auto& root : roots_) {
            visitTree(*root, [&](SceneObject& o) {
                for (const auto& c : o.components()) {
                    for (const SceneNeed& need : c->classInfo().needs) check(*c, need);
                }
            });
        }
    }

  private:
    // Asset and entry needs read the owner's own fields and have no target objects, so they are
    // handled before targets are resolved. For the other kinds, a place that resolves to several
    // objects is checked at each of them.
    void check(const Component& owner, const SceneNeed& need) {
        if (need.kind == NeedKind::Asset) {
            checkAssets(owner, need);
            return;
        }
        if (need.kind == NeedKind::Entries) {
            checkEntries(owner, need);
            return;
        }
        for (const Target& t : targets(owner, need)) checkAt(owner, need, t);
    }

    void problem(const Component& owner, const SceneNeed& need, const std::string& what) {
        // A component with a recorded origin is located by it; for one without, the object's path
        // stands in.
        const auto it = origins_.components.find(&owner);
        std::string where = it == origins_.components.end() ? owner.object().path() : it->second;
        std::string text = owner.object().path() + ": " + owner.classInfo().name + " needs " +
                           what + conditionText(need.condition);
        // The same text at the same place is reported once, even if several needs or targets lead
        // to it. The set receives copies, so both strings can still be moved into the report
        // afterwards.
        if (reported_.insert({where, text}).second)
            report_.problems.push_back({std::move(where), std::move(text)});
    }

    // The reference field `name` of the owner's class, or a problem naming what is wrong.
    const FieldInfo* referenceField(const Component& owner, const SceneNeed& need) {
        const FieldInfo* field = owner.classInfo().field(need.place.name);
        if (!field) {
            problem(owner, need, "a field " + quoted(need.place.name) + ", which it does not have");
            return nullptr;
        }
        // For a list field this is the element type, so single references and lists of references
        // both pass.
        if (field->type.element != ValueType::Object) {
            problem(owner, need, "objects in " + need.place.name + ", which holds none");
            return nullptr;
        }
        return field;
    }

    // The objects the need's place starts from, before its child steps.
    std::vector<Target> starts(const Component& owner, const SceneNeed& need) {
        // An empty result means the failure has already been reported, or that a list field had no
        // entries. Callers then have nothing left to check and add no problem of their own.
        switch (need.place.from) {
            case NeedPlace::From::Self:
                return {{&owner.object(), ""}};
            case NeedPlace::From::Tag: {
                const auto it = firstTagged_.find(need.place.name);
                if (it == firstTagged_.end()) {
                    problem(owner, need, "an object tagged " + quoted(need.place.name));
                    return {};
                }
                // The tag is kept as the route, because the object's path alone would not show why
                // it was chosen.
                return {{it->second, "tagged " + quoted(need.place.name)}};
            }
            case NeedPlace::From::Field:
                break;
        }
        const FieldInfo* field = referenceField(owner, need);
        if (!field) return {};
        const std::string& name = need.place.name;
        const Value value = field->get(owner);
        std::vector<Target> out;
        if (!field->type.list) {
            if (SceneObject* o = toObject(value).get()) {
                out.push_back({o, name});
            } else {
                problem(owner, need, "an object in " + name);
            }
            return out;
        }
        const auto* list = std::get_if<ValueList>(&value);
        // Each empty entry is reported by its index and the remaining ones are still collected. An
        // empty list gives no targets and no problem here; a minimum length is the business of an
        // entries need.
        for (size_t i = 0; list && i < list->size(); ++i) {
            const std::string entry = name + "[" + std::to_string(i) + "]";
            if (SceneObject* o = toObject((*list)[i]).get()) {
                out.push_back({o, entry});
            } else {
                problem(owner, need, "an object in " + entry);
            }
        }
        return out;
    }

    // Follows the child indexes from each start, counting from zero. With steps 2 and 0 from
    // "Dogs[1]", it goes to that object's third child and then to the first child of that one. A
    // start that lacks a child is reported and dropped, and the others continue.
    std::vector<Target> targets(const Component& owner, const SceneNeed& need) {
        std::vector<Target> out;
        for (Target t : starts(owner, need)) {
            bool reached = true;
            for (size_t index : need.place.children) {
                if (index >= t.object->childCount()) {
                    // The description is taken at the object reached so far, so the message points
                    // at the level where the path broke off. The route text still names the
                    // original start.
                    problem(owner, need,
                            "child " + std::to_string(index) + " under " + describe(t) +
                                ", which has " + std::to_string(t.object->childCount()));
                    reached = false;
                    break;
                }
                // Only the working copy moves on; its route text is unchanged.
                t.object = &t.object->child(index);
            }
            if (reached) out.push_back(std::move(t));
        }
        return out;
    }

    void checkAt(const Component& owner, const SceneNeed& need, const Target& t) {
        switch (need.kind) {
            case NeedKind::Component:
                checkComponent(owner, need, t);
                return;
            case NeedKind::Children:
                if (t.object->childCount() < need.count) {
                    problem(owner, need,
                            "at least " + std::to_string(need.count) + " children under " +
                                describe(t) + ", which has " +
                                std::to_string(t.object->childCount()));
                }
                return;
            case NeedKind::Animator:
            case NeedKind::AnimParameter:
            case NeedKind::AnimState:
            case NeedKind::AnimEvent:
            case NeedKind::AnimLayer:
                checkAnimator(owner, need, t);
                return;
            // For an object need, having reached the target is already enough. The other two kinds
            // were handled earlier and are listed to complete the switch.
            case NeedKind::Object:
            case NeedKind::Entries:
            case NeedKind::Asset:
                return;
        }
    }

    void checkComponent(const Component& owner, const SceneNeed& need, const Target& t) {
        // A name no registered class or kind has could not be found on any object, so it gets its
        // own message instead of blaming the target.
        if (!componentNames_.count(need.name)) {
            problem(owner, need, "component " + quoted(need.name) + ", which no class is called");
            return;
        }
        if (!t.object->findByClassOrKind(need.name))
            problem(owner, need, "component " + quoted(need.name) + " on " + describe(t));
    }

    // Works in stages, each needing the one before: an animator on the object, a loaded
    // controller, then the named item inside it. It stops at the first stage that fails. A plain
    // animator need is met once the first two hold.
    void checkAnimator(const Component& owner, const SceneNeed& need, const Target& t) {
        const auto* animator = t.object->find<Animator>();
        if (!animator) {
            problem(owner, need, "an animator on " + describe(t));
            return;
        }
        const ControllerAsset* asset = animator->controllerAsset();
        if (!asset) {
            // The controller's name is added only when the animator has one, which separates a
            // controller that did not load from one that was never named.
            problem(
                owner, need,
                "an animation controller that loads on the animator of " + describe(t) +
                    (animator->controller().empty() ? ""
                                                    : ", not " + quoted(animator->controller())));
            return;
        }
        const std::string in = " in controller " + quoted(asset->name) + " on " + describe(t);
        switch (need.kind) {
            case NeedKind::AnimParameter:
                if (!asset->findParam(need.name))
                    problem(owner, need, "animation parameter " + quoted(need.name) + in);
                return;
            case NeedKind::AnimState:
                if (!hasState(*asset, need.name))
                    problem(owner, need, "animation state " + quoted(need.name) + in);
                return;
            case NeedKind::AnimEvent:
                if (!hasEvent(*asset, need.name))
                    problem(owner, need, "animation event " + quoted(need.name) + in);
                return;
            case NeedKind::AnimLayer:
                // Here the count serves as a zero-based layer index, not a minimum. With two
                // layers, 1 passes and 2 is reported.
                if (need.count >= asset->layers.size()) {
                    problem(owner, need,
                            "animation layer " + std::to_string(need.count) + in + ", which has " +
                                std::to_string(asset->layers.size()));
                }
                return;
            default:
                return;
        }
    }

    // A match in any layer is enough; a negative index from the layer means it has no such state.
    static bool hasState(const ControllerAsset& asset, const std::string& name) {
        for (const AnimLayer& layer : asset.layers) {
            if (layer.findState(name) >= 0) return true;
        }
        return false;
    }

    // Events are looked for through the clips that states use, so an event in a clip no state
    // refers to does not count. States without a clip are skipped.
    static bool hasEvent(const ControllerAsset& asset, const std::string& op) {
        for (const AnimLayer& layer : asset.layers) {
            for (const AnimState& state : layer.states) {
                if (!state.clip) continue;
                for (const ClipEvent& e : state.clip->events) {
                    if (e.op == op) return true;
                }
            }
        }
        return false;
    }

    // Only the length is tested, so empty references count as entries here. A required count of 3
    // against a list of 2 is reported with both numbers.
    void checkEntries(const Component& owner, const SceneNeed& need) {
        const FieldInfo* field = owner.classInfo().field(need.place.name);
        if (!field || !field->type.list) {
            problem(owner, need, "a list field " + quoted(need.place.name));
            return;
        }
        const Value value = field->get(owner);
        const auto* list = std::get_if<ValueList>(&value);
        const size_t have = list ? list->size() : 0;
        if (have < need.count) {
            problem(owner, need,
                    "at least " + std::to_string(need.count) + " entries in " + need.place.name +
                        ", which has " + std::to_string(have));
        }
    }

    // The field is named by the need itself and not by its place. Single text fields and lists of
    // text both pass the type test, and each list entry is checked under its own label, such as
    // "clips[0]".
    void checkAssets(const Component& owner, const SceneNeed& need) {
        const FieldInfo* field = owner.classInfo().field(need.name);
        if (!field || field->type.element != ValueType::String) {
            problem(owner, need, "a text field " + quoted(need.name) + " naming assets");
            return;
        }
        const Value value = field->get(owner);
        if (const auto* list = std::get_if<ValueList>(&value)) {
            for (size_t i = 0; i < list->size(); ++i) {
                checkAsset(owner, need, need.name + "[" + std::to_string(i) + "]",
                           toString((*list)[i]));
            }
        } else {
            checkAsset(owner, need, need.name, toString(value));
        }
    }

    // An empty name asks for no asset.
    void checkAsset(const Component& owner, const SceneNeed& need, const std::string& label,
                    const std::string& name) {
        if (name.empty()) return;
        const std::string what =
            std::string(assetKindName(need.asset)) + " " + quoted(name) + " (its " + label + ")";
        // Tested before the lookup, which would also refuse such a name but log it to the console.
        // Here it becomes a problem in the report, tied to the component.
        if (!isPlainAssetName(name)) {
            problem(owner, need, what + ", a plain asset name");
            return;
        }
        if (resources_.find(need.asset, name)) return;
        problem(owner, need, what + " in " + std::string(assetFolder(need.asset)) + "/");
    }

    const std::vector<std::shared_ptr<SceneObject>>& roots_;
    const SceneOrigins& origins_;
    SceneLoadReport& report_;
    // A separate instance over the same assets folder, so the check does not depend on the
    // resources service being registered.
    Resources resources_;
    std::set<std::string, std::less<>> componentNames_;
    // Borrowed pointers, valid while the roots keep the tree alive and unchanged.
    std::unordered_map<std::string, SceneObject*> firstTagged_;
    std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace

void checkSceneNeeds(Engine& engine, const std::vector<std::shared_ptr<SceneObject>>& roots,
                     const SceneOrigins& origins, SceneLoadReport& report) {
    // The checker exists only for this statement, and its findings are appended to whatever the
    // report already holds.
    NeedChecker(engine, roots, origins, report).run();
}

}  // namespace engine
