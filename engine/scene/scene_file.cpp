/*
 * Turns scene JSON into object trees in two passes: the first builds objects, components and plain
 * field values, the second sets object references, which may point at objects built later. Each
 * mistake becomes a problem with its place in the file, and reading goes on with the next part
 * where it can. Loading and checking share one reading routine; they differ in whether the roots
 * are then added to the scene or held against the needs their classes declare. Templates are built
 * once for checking and also handed to the scene, which can instantiate them later through the
 * same reader.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/scene/json_document.h"
#include "engine/scene/json_values.h"
#include "engine/scene/scene_contracts.h"

namespace engine {

using nlohmann::json;

// A key with no handler is passed over here without a word; readScene asks knows() first and
// reports it.
void SceneSettings::apply(Scene& scene, const std::string& key, const json& value) const {
    auto it = handlers_.find(key);
    if (it != handlers_.end()) it->second(scene, value);
}

namespace {

// Shared by plain objects and template instances, so "template" and "set" pass the unknown-key
// check in both.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "active",         "position",
                                           "rotation", "scale", "components",     "children",
                                           "template", "set",   "keepAcrossLoads"};

// Appends one key to a JSON pointer. Characters are escaped one at a time, so the "~" of an
// inserted "~1" is not escaped again: the key "a/b~c" under "/settings" gives "/settings/a~1b~0c".
std::string child(const std::string& where, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return where + "/" + escaped;
}

std::string child(const std::string& where, size_t index) {
    return where + "/" + std::to_string(index);
}

// Reads object trees from JSON and wires references once everything exists.
class SceneReader {
  public:
    SceneReader(Scene& scene, const json& templates, SceneLoadReport& report,
                SceneOrigins* origins = nullptr)
        : scene_(scene), templates_(templates), report_(report), origins_(origins) {}

    // Builds one object with its whole subtree and returns it without a parent, or nullptr when
    // nothing could be built. localRoot is the object that "~" stands for; passing nullptr makes
    // the new object its own local root, and its children inherit that.
    std::shared_ptr<SceneObject> build(const json& spec, const std::string& where,
                                       SceneObject* localRoot) {
        if (!spec.is_object()) {
            problem(where, "an object must be a JSON object");
            return nullptr;
        }
        // Templates that fan out into templates could otherwise fill memory from a small file.
        if (++objectsBuilt_ > kMaxObjects) {
            // Reported for the first object over the limit alone; the count keeps rising, so later
            // ones are dropped without flooding the report.
            if (objectsBuilt_ == kMaxObjects + 1)
                problem(where, "more than " + std::to_string(kMaxObjects) + " objects");
            return nullptr;
        }
        if (spec.contains("template")) return buildInstance(spec, where);

        // A name that is not a string is reported by readHeader.
        const auto name = spec.find("name");
        auto object = std::make_shared<SceneObject>(
            scene_, name != spec.end() && name->is_string() ? name->get<std::string>() : "Object");
        // Must come before the children and components are read, since both pass it on to the
        // references they record.
        if (!localRoot) localRoot = object.get();
        for (const auto& [key, value] : spec.items()) {
            if (!kObjectKeys.count(key))
                problem(child(where, key), "unknown object key \"" + key + "\"");
        }
        if (!spec.contains("name")) problem(where, "object has no name");
        readHeader(*object, spec, where);
        // Children are built and parented before this object's own components are added, so the
        // subtree below is in place when those attach.
        if (const auto it = spec.find("children"); it != spec.end()) {
            if (!it->is_array()) {
                problem(child(where, "children"), "children must be a list");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    auto c = build((*it)[i], child(child(where, "children"), i), localRoot);
                    if (c) c->setParent(object.get(), false);
                }
            }
        }
        if (const auto it = spec.find("components"); it != spec.end()) {
            if (!it->is_array()) {
                problem(child(where, "components"), "components must be a list");
            } else {
                // Components look for their siblings as they attach, so their count is capped.
                if (it->size() > kMaxComponents) {
                    problem(child(where, "components"),
                            "more than " + std::to_string(kMaxComponents) + " components");
                }
                // Entries past the cap are skipped, not fatal: a list of 1003 yields the first
                // 1000 components and one problem.
                for (size_t i = 0; i < std::min(it->size(), kMaxComponents); ++i) {
                    readComponent(*object, (*it)[i], child(child(where, "components"), i),
                                  localRoot);
                }
            }
        }
        return object;
    }

    // Sets every reference field now that all objects exist.
    void resolve() {
        // References are set in the order they were recorded. A template's own value comes before
        // the one an instance's "set" gives for the same field, so the override wins, though a
        // dangling path in the template is still reported.
        for (const PendingRef& ref : refs_) {
            try {
                // A list is converted as a whole before the field is touched: if one path in it
                // dangles, the field keeps its earlier value and the problem names the list, not
                // the element.
                Value v = resolveValue(ref.value, ref.field->type.list, ref.where, ref.localRoot);
                ref.field->set(*ref.component, v);
            } catch (const SceneError& e) {
                problem(ref.where, e.what());
            }
        }
        refs_.clear();
    }

    // Makes a root findable by path before it is in the scene, and keeps it alive for the raw
    // pointers in refs_. Call it for each root before resolve().
    void addBuiltRoot(const std::shared_ptr<SceneObject>& root) { builtRoots_.push_back(root); }

  private:
    struct PendingRef {
        // Not owned: the component and localRoot must still exist when resolve() runs.
        Component* component;
        const FieldInfo* field;
        // A copy, because the JSON may belong to the merged template in buildInstance, which is
        // gone by the time references are resolved.
        json value;
        std::string where;
        SceneObject* localRoot;
    };

    void problem(const std::string& where, const std::string& what) {
        report_.problems.push_back({where.empty() ? "/" : where, what});
    }

    // Applies whatever header keys are present. A bad value is reported and leaves that one
    // property as it was, without stopping the others.
    void readHeader(SceneObject& object, const json& spec, const std::string& where) {
        if (auto it = spec.find("name"); it != spec.end()) {
            if (it->is_string()) {
                object.setName(it->get<std::string>());
            } else {
                problem(child(where, "name"), "name must be a string");
            }
        }
        if (auto it = spec.find("tag"); it != spec.end()) {
            if (it->is_string()) {
                object.setTag(it->get<std::string>());
            } else {
                problem(child(where, "tag"), "tag must be a string");
            }
        }
        if (auto it = spec.find("active"); it != spec.end()) {
            if (it->is_boolean()) {
                object.setActive(it->get<bool>());
            } else {
                problem(child(where, "active"), "active must be true or false");
            }
        }
        // Only a literal true has an effect; false reads the same as leaving the key out.
        if (auto it = spec.find("keepAcrossLoads");
            it != spec.end() && it->is_boolean() && it->get<bool>()) {
            object.keepAcrossLoads();
        }
        auto vec = [&](const char* key, auto apply) {
            auto it = spec.find(key);
            if (it == spec.end()) return;
            try {
                apply(jsonToVector(*it));
            } catch (const SceneError& e) {
                problem(child(where, key), e.what());
            }
        };
        vec("position", [&](const Vec3& p) { object.transform().setLocalPosition(p); });
        vec("rotation", [&](const Vec3& r) { object.transform().setLocalEulerDegrees(r); });
        // Scale alone may be a single number instead of a vector; other forms fall through to the
        // vector path, which reports what it cannot convert.
        if (auto it = spec.find("scale"); it != spec.end() && it->is_number()) {
            try {
                object.transform().setLocalScale(Vec3{jsonToFloat(*it)});
            } catch (const SceneError& e) {
                problem(child(where, "scale"), e.what());
            }
        } else {
            vec("scale", [&](const Vec3& s) { object.transform().setLocalScale(s); });
        }
    }

    // Adds one component and fills its fields. An entry with no usable class adds nothing, while a
    // bad field costs only that field and the component stays.
    void readComponent(SceneObject& object, const json& spec, const std::string& where,
                       SceneObject* localRoot) {
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
            problem(where, "a component needs a \"type\" name");
            return;
        }
        const std::string type = spec["type"].get<std::string>();
        const ClassInfo* info = scene_.engine().types().find(type);
        if (!info) {
            problem(child(where, "type"), "unknown component or script \"" + type + "\"");
            return;
        }
        // A class can be registered without a create function; it is then known by name but cannot
        // be built from a file.
        if (!info->create) {
            problem(child(where, "type"), "\"" + type + "\" cannot be placed in a scene");
            return;
        }
        Component& component = object.addComponent(*info);
        // Recorded by address, so that checkSceneNeeds can name the place of a component whose
        // needs are unmet. Runtime instantiation passes no origins and skips this.
        if (origins_) origins_->components[&component] = where;
        for (const auto& [key, value] : spec.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean()) {
                    component.setEnabled(value.get<bool>());
                } else {
                    problem(child(where, key), "enabled must be true or false");
                }
                continue;
            }
            setField(component, key, value, child(where, key), localRoot);
        }
    }

    // Sets one field by name, for a component's own JSON and for template overrides alike, so both
    // follow the same rules on unknown and read-only fields.
    void setField(Component& component, const std::string& key, const json& value,
                  const std::string& where, SceneObject* localRoot) {
        const FieldInfo* field = component.classInfo().field(key);
        if (!field) {
            problem(where, "unknown field \"" + key + "\" of " + component.classInfo().name);
            return;
        }
        if (field->readOnly) {
            problem(where, "field \"" + key + "\" is read-only");
            return;
        }
        // The element type is tested, so a list of objects is deferred as well as a single one.
        // The target may not be built yet.
        if (field->type.element == ValueType::Object) {
            refs_.push_back({&component, field, value, where, localRoot});
            return;
        }
        try {
            field->set(component, jsonToValue(value, field->type));
        } catch (const SceneError& e) {
            problem(where, e.what());
        }
    }

    // Builds a template instance by merging the instance's header into a copy of the template,
    // building that as an ordinary object and then applying "set".
    std::shared_ptr<SceneObject> buildInstance(const json& spec, const std::string& where) {
        const json& nameJson = spec["template"];
        if (!nameJson.is_string() || !templates_.contains(nameJson.get<std::string>())) {
            problem(child(where, "template"), "unknown template " + nameJson.dump());
            return nullptr;
        }
        const std::string name = nameJson.get<std::string>();
        // instancing_ holds the templates open around this point. If A contains B and B contains
        // A, the inner A is refused with the chain "A > B > A", which stops the recursion.
        if (std::find(instancing_.begin(), instancing_.end(), name) != instancing_.end()) {
            std::string chain;
            for (const std::string& t : instancing_) chain += t + " > ";
            problem(child(where, "template"),
                    "template \"" + name + "\" instantiates itself (" + chain + name + ")");
            return nullptr;
        }
        // Reading a const JSON object by a key it lacks is undefined, so the contains() test above
        // must stay ahead of this. The copy keeps the shared template unchanged for the next
        // instance.
        json merged = templates_[name];
        for (const char* key :
             {"name", "tag", "active", "position", "rotation", "scale", "keepAcrossLoads"}) {
            // The instance's value replaces the template's outright: a position of [1, 0, 0] is
            // not added to the template's position.
            if (spec.contains(key)) merged[key] = spec[key];
        }
        for (const auto& [key, value] : spec.items()) {
            if (!kObjectKeys.count(key))
                problem(child(where, key), "unknown object key \"" + key + "\"");
        }
        instancing_.push_back(name);
        // The null local root makes "~" mean this instance, even when it is nested in another.
        // Problem paths continue from the instance's place, so the template's first component is
        // reported under "/objects/3/components/0" for an instance at "/objects/3".
        auto object = build(merged, where, nullptr);
        // Popped as soon as the subtree is done, so a sibling may use the same template again;
        // only nesting counts as a cycle.
        instancing_.pop_back();
        if (!object) return nullptr;
        // Runs after the build because overrides look up finished objects and components. If the
        // template is itself an instance with a "set", that inner one has already been applied, so
        // the outermost value wins.
        if (auto it = spec.find("set"); it != spec.end())
            applyOverrides(*object, *it, child(where, "set"));
        return object;
    }

    // "Child/Path:Class.field" (or "Class.field" on the instance root) = value.
    void applyOverrides(SceneObject& root, const json& overrides, const std::string& where) {
        if (!overrides.is_object()) {
            problem(where, "set must be an object of \"Class.field\": value");
            return;
        }
        // "Drop:ParticleEmitter.rate" splits at the colon into the object path "Drop" and
        // "ParticleEmitter.rate", then at the first dot into class and field. Without a colon the
        // path is empty and the instance root is the target. A bad key is reported and the rest
        // still apply.
        for (const auto& [key, value] : overrides.items()) {
            const std::string at = child(where, key);
            const size_t colon = key.find(':');
            const std::string objectPath = colon == std::string::npos ? "" : key.substr(0, colon);
            const std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
            const size_t dot = member.find('.');
            SceneObject* target = objectPath.empty() ? &root : root.findDescendant(objectPath);
            if (!target) {
                problem(at, "no object \"" + objectPath + "\" in the template");
                continue;
            }
            if (dot == std::string::npos) {
                problem(at, "override keys are \"Class.field\"");
                continue;
            }
            Component* component = target->findByClassOrKind(member.substr(0, dot));
            if (!component) {
                problem(at, "no component " + member.substr(0, dot) + " on " + target->path());
                continue;
            }
            // The local root is the instance root and not the target, so "~" in an override means
            // the same as inside the template.
            setField(*component, member.substr(dot + 1), value, at, &root);
        }
    }

    // Finds the object a reference names, or nullptr. For "Player/Hand" the head "Player" picks a
    // root and "Hand" is looked up below it; one leading slash is ignored.
    SceneObject* findPath(const std::string& path, SceneObject* localRoot) const {
        if (path == "~") return localRoot;
        if (path.rfind("~/", 0) == 0)
            return localRoot ? localRoot->findDescendant(path.substr(2)) : nullptr;
        std::string_view p = path;
        if (!p.empty() && p.front() == '/') p.remove_prefix(1);
        const size_t slash = p.find('/');
        const std::string_view head = p.substr(0, slash);
        // Roots of this read are tried before the scene, so a file's references prefer its own
        // objects over same-named ones already there. A root with the right name but without the
        // rest of the path is passed over for the next.
        for (const auto& r : builtRoots_) {
            if (r->name() != head) continue;
            if (slash == std::string_view::npos) return r.get();
            if (SceneObject* hit = r->findDescendant(p.substr(slash + 1))) return hit;
        }
        return scene_.findByPath(p);
    }

    // Turns a path into an object reference, and a list of paths into a list of them. Elements are
    // resolved with list set to false, so a list inside a list is an error.
    Value resolveValue(const json& value, bool list, const std::string& where,
                       SceneObject* localRoot) {
        if (list) {
            if (!value.is_array()) throw SceneError("expected a list of object paths");
            ValueList out;
            for (size_t i = 0; i < value.size(); ++i) {
                out.push_back(resolveValue(value[i], false, child(where, i), localRoot));
            }
            return out;
        }
        // Null is a valid, empty reference, both on its own and as a list element.
        if (value.is_null()) return ObjectRef();
        if (!value.is_string()) throw SceneError("expected an object path");
        SceneObject* target = findPath(value.get<std::string>(), localRoot);
        if (!target) throw SceneError("dangling reference \"" + value.get<std::string>() + "\"");
        return ObjectRef(target);
    }

    static constexpr size_t kMaxComponents = 1000;
    // Counts calls of build, not finished objects: an instance of a one-object template uses two,
    // one for the instance and one for the merged template.
    static constexpr size_t kMaxObjects = 200000;

    Scene& scene_;
    // Held by reference, so the template JSON must outlive the reader.
    const json& templates_;
    SceneLoadReport& report_;
    SceneOrigins* origins_;
    std::vector<PendingRef> refs_;
    std::vector<std::shared_ptr<SceneObject>> builtRoots_;
    // The templates being instantiated, outermost first.
    std::vector<std::string> instancing_;
    size_t objectsBuilt_ = 0;
};

// Runtime instantiation of a loaded file's templates.
class FileTemplates : public TemplateSource {
  public:
    explicit FileTemplates(json templates) : templates_(std::move(templates)) {}
    bool has(std::string_view name) const override {
        return templates_.contains(std::string(name));
    }
    // Wraps the name in a one-key instance spec, so runtime instances follow the same path as
    // those in a file. Problems are logged, and an object built with some of them is still placed
    // and returned.
    SceneObject* instantiate(Scene& scene, std::string_view name, SceneObject* parent) override {
        SceneLoadReport report;
        SceneReader reader(scene, templates_, report);
        json spec = {{"template", std::string(name)}};
        auto object = reader.build(spec, "/templates/" + std::string(name), nullptr);
        if (object) {
            reader.addBuiltRoot(object);
            // Done while the object is still detached, so its references are set before it joins a
            // parent or the scene.
            reader.resolve();
        }
        for (const auto& p : report.problems)
            scene.engine().log().error("template " + std::string(name) + " " + p.where + ": " +
                                       p.what);
        if (!object) return nullptr;
        SceneObject* raw = object.get();
        if (parent) {
            raw->setParent(parent, false);
        } else {
            scene.addRoot(object);
        }
        return raw;
    }

  private:
    json templates_;
};

// What reading a file built: its roots, the objects built to check its templates, and where in
// the file each component came from.
struct ReadScene {
    SceneLoadReport report;
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::vector<std::shared_ptr<SceneObject>> templateRoots;
    SceneOrigins origins;
};

// Builds everything in the text but adds no root to the scene; that is left to the caller. Text
// that does not parse, or is not a JSON object, ends the read with that one problem.
ReadScene readScene(Scene& scene, const std::string& text) {
    ReadScene read;
    SceneLoadReport& report = read.report;
    json doc;
    if (const auto bad = parseJsonDocument(text, doc)) {
        report.problems.push_back({bad->where, bad->what});
        return read;
    }
    if (!doc.is_object()) {
        report.problems.push_back({"/", "a scene file is a JSON object"});
        return read;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "settings" && key != "templates" && key != "objects") {
            report.problems.push_back({child("", key), "unknown scene key \"" + key + "\""});
        }
    }
    // Settings are applied before any object of the file is built. An exception from a module's
    // handler becomes a problem of that key, and the next setting still runs.
    if (auto it = doc.find("settings"); it != doc.end() && it->is_object()) {
        const auto* settings = scene.engine().findService<SceneSettings>();
        for (const auto& [key, value] : it->items()) {
            if (!settings || !settings->knows(key)) {
                report.problems.push_back(
                    {child("/settings", key), "unknown setting \"" + key + "\""});
                continue;
            }
            try {
                settings->apply(scene, key, value);
            } catch (const std::exception& e) {
                report.problems.push_back({child("/settings", key), e.what()});
            }
        }
    }
    json templates = doc.value("templates", json::object());
    if (!templates.is_object()) {
        report.problems.push_back({"/templates", "templates must be an object"});
        templates = json::object();
    }
    SceneReader reader(scene, templates, report, &read.origins);

    if (auto it = doc.find("objects"); it != doc.end()) {
        if (!it->is_array()) {
            report.problems.push_back({"/objects", "objects must be a list"});
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                // The path uses the index in the file, so it stays right when earlier entries
                // failed to build.
                auto root = reader.build((*it)[i], child("/objects", i), nullptr);
                if (root) {
                    reader.addBuiltRoot(root);
                    read.roots.push_back(root);
                }
            }
        }
    }
    // Waits until all roots are built, so the first object may refer to the last.
    reader.resolve();
    // Check every template's own content once, so problems in unused templates show too.
    SceneLoadReport templateReport;
    // A second reader gives the templates their own object count. The file's roots are added to it
    // so that a template's references to scene objects resolve here too.
    SceneReader checker(scene, templates, templateReport, &read.origins);
    for (auto& r : read.roots) checker.addBuiltRoot(r);
    for (const auto& [name, spec] : templates.items()) {
        // The template is built directly, without its name on the instancing stack. One that
        // contains itself is therefore caught one level further down, as "A > A".
        auto built = checker.build(spec, child("/templates", name), nullptr);
        if (built) {
            checker.addBuiltRoot(built);
            read.templateRoots.push_back(built);
        }
    }
    checker.resolve();
    report.problems.insert(report.problems.end(), templateReport.problems.begin(),
                           templateReport.problems.end());
    // Reached only for a document that parsed to an object; after the early returns above, the
    // scene keeps the template source it had.
    scene.setTemplates(std::make_shared<FileTemplates>(templates));
    return read;
}

// The file's text, or the problem that says why it cannot be read.
std::optional<std::string> readSceneText(const std::filesystem::path& file,
                                         SceneLoadReport& problem) {
    std::string why;
    auto text = readFileText(file, why);
    if (!text)
        problem.problems.push_back({file.string(), "cannot read the scene file (" + why + ")"});
    return text;
}

}  // namespace

// Roots join the scene only after their references are set, and they do so even when problems were
// found. With activate false they are released on return and only the report remains.
SceneLoadReport loadSceneText(Scene& scene, const std::string& text, bool activate) {
    ReadScene read = readScene(scene, text);
    if (activate) {
        for (auto& r : read.roots) scene.addRoot(r);
    }
    return std::move(read.report);
}

// Template objects are checked along with the roots. The read result must live through the check,
// since origins are keyed by component addresses.
SceneLoadReport checkSceneText(Engine& engine, const std::string& text) {
    ReadScene read = readScene(engine.scene(), text);
    std::vector<std::shared_ptr<SceneObject>> all = read.roots;
    all.insert(all.end(), read.templateRoots.begin(), read.templateRoots.end());
    checkSceneNeeds(engine, all, read.origins, read.report);
    return std::move(read.report);
}

SceneLoadReport loadSceneFile(Scene& scene, const std::filesystem::path& file, bool activate) {
    SceneLoadReport problem;
    const auto text = readSceneText(file, problem);
    return text ? loadSceneText(scene, *text, activate) : problem;
}

SceneLoadReport checkSceneFile(Engine& engine, const std::filesystem::path& file) {
    SceneLoadReport problem;
    const auto text = readSceneText(file, problem);
    return text ? checkSceneText(engine, *text) : problem;
}

}  // namespace engine
