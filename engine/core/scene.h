#pragma once
// The scene: every live object, the module systems, and the frame's script passes, delayed calls
// and sequences. One scene exists per engine; loading a scene file replaces everything in it
// that is not kept across loads.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_system.h"
#include "engine/core/script.h"
#include "engine/core/script_pass_list.h"
#include "engine/core/sequence.h"

namespace engine {

class Engine;

// Builds a named template's object tree in a scene (provided by the scene-file loader).
class TemplateSource {
  public:
    virtual ~TemplateSource() = default;
    virtual SceneObject* copyTemplate(Scene& scene, std::string_view name, SceneObject* parent) = 0;
    virtual bool has(std::string_view name) const = 0;
};

class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void setIdentity(std::string name, int buildIndex);

    // Objects ------------------------------------------------------------------------------
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    // First active object with `tag`, in scene order (depth first).
    SceneObject* findByTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllByTag(std::string_view tag) const;
    // Active object with `name`, or a '/'-separated path from a root object.
    SceneObject* findByName(std::string_view nameOrPath) const;
    // Any object (active or not) by path from a root: "Root/Child".
    SceneObject* findByPath(std::string_view path) const;
    // All live scripts of type T on active objects, in scene order.
    template <class T>
    std::vector<T*> findScripts() const {
        std::vector<T*> out;
        visit([&](SceneObject& o) {
            if (!o.activeInScene()) return;
            for (T* t : o.findAll<T>()) {
                if (t->enabled()) out.push_back(t);
            }
        });
        return out;
    }
    // First live script of class `className` on an active object, in scene order (scripts of
    // other subsystems found by name); null when there is none. Scripts are listed by class as
    // they go live, so this is a lookup, not a search.
    Component* findScriptByClass(std::string_view className) const;
    // The first live script of exactly class T (registered with the engine's types), as
    // findScriptByClass; null when there is none.
    template <class T>
    T* firstLiveScript() const {
        return static_cast<T*>(firstLiveScript(typeid(T)));
    }
    Script* firstLiveScript(const std::type_info& type) const;
    // Every live script of exactly class T, in the order they went live.
    template <class T>
    std::vector<T*> liveScripts() const {
        std::vector<T*> out;
        for (Script* s : liveScriptsOf(typeid(T))) out.push_back(static_cast<T*>(s));
        return out;
    }
    const std::vector<Script*>& liveScriptsOf(const std::type_info& type) const;
    // Whether `a` comes before `b` in a depth-first walk of the scene.
    bool inSceneOrder(const SceneObject& a, const SceneObject& b) const;
    // Bumped whenever the hierarchy changes shape or activity: objects added, removed or moved
    // to another parent, activated or deactivated, components added or removed. Systems that
    // derive data from the hierarchy (the UI layout) rebuild it only when this has moved on.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }
    // Bumped whenever code sets any object's transform: a module that mirrors poses (physics)
    // can tell that nothing moved since it last looked without looking at every object.
    std::uint64_t poseVersion() const { return poseVersion_; }
    void poseChanged() { ++poseVersion_; }
    // Bumped whenever an object joins, leaves or moves within the hierarchy (not when one is
    // activated or given components): what a parent chain is made of changes only then.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() {
        ++hierarchyVersion_;
        mirrorMarks_ = 0;
    }
    // The marks of mirrored transforms (Transform::markMirrored) in force: 0 when there are
    // none, as after any change to the hierarchy. Starting new marks ends the old ones and
    // empties the list of mirrored moves.
    std::uint64_t mirrorMarks() const { return mirrorMarks_; }
    std::uint64_t startMirrorMarks();
    // The mirrored transforms set since the list was last taken, each once, in the order they
    // were first set; the list starts again empty.
    void takeMirroredMoves(std::vector<Transform*>& out);
    void noteMirroredMove(Transform& transform) { mirroredMoves_.push_back(&transform); }
    void forgetMirroredMove(const Transform& transform);
    // Copies `original` (with its children and components, object references inside the copy
    // pointing into the copy) to a world position and rotation.
    SceneObject& copy(const SceneObject& original, const Vec3& position, const Quat& rotation,
                      SceneObject* parent = nullptr);
    // Instantiates a template of the loaded scene file; nullptr when there is none by that name.
    SceneObject* copyTemplate(std::string_view templateName, const Vec3& position,
                              const Quat& rotation, SceneObject* parent = nullptr);
    void setTemplates(std::shared_ptr<TemplateSource> templates) {
        templates_ = std::move(templates);
    }
    TemplateSource* templates() const { return templates_.get(); }

    // Depth-first walk over every object, active or not.
    void visit(const std::function<void(SceneObject&)>& fn) const;

    // Systems ------------------------------------------------------------------------------
    template <class S>
    S* system() const {
        return static_cast<S*>(findSystem(typeid(S).name()));
    }
    template <class S>
    S& addSystem(std::unique_ptr<S> s) {
        S& ref = *s;
        const char* name = typeid(S).name();
        std::erase_if(systemsByType_,
                      [&](const auto& entry) { return std::strcmp(entry.first, name) == 0; });
        systemsByType_.emplace_back(name, s.get());
        for (int stage = 0; stage < kFrameStageCount; ++stage) {
            if (ref.stages() & stageSet(static_cast<FrameStage>(stage)))
                systemsByStage_[static_cast<size_t>(stage)].push_back(&ref);
        }
        systems_.push_back(std::move(s));
        return ref;
    }

    // Frame ----------------------------------------------------------------------------------
    // One frame of the scene (the engine advances the clock first).
    void runFrame(const FrameTime& time);
    // End of frame: destroy what was destroyed, remove removed components.
    void flushDestroyed();
    // Removes everything not kept across loads (at once, with destroy handlers).
    void clearForLoad();
    // Tells the systems that a scene file has been loaded.
    void notifyLoaded();

    // Scheduling (used by Script) ------------------------------------------------------------
    void scheduleCall(Script& script, std::string op, float seconds, Value arg);
    void cancelCalls(const Script& script, std::string_view op);
    bool callPending(const Script& script, std::string_view op) const;
    SequenceId startSequence(Script& script, Sequence sequence);
    void stopSequence(const Script& script, SequenceId id);
    void stopAllSequences(const Script& script);
    size_t pendingCallCount() const { return calls_.size(); }

    // Bookkeeping from objects and components ---------------------------------------------
    void scriptAttached(Script& script);
    void scriptDetached(Script& script);
    void scriptWentLive(Script& script);
    void scriptWentDormant(Script& script);
    void objectDestroyed(SceneObject& object);
    void componentRemoved(SceneObject& object);
    void addRoot(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> takeRoot(SceneObject& object);

  private:
    struct DelayedCall {
        Script* script;
        std::string op;
        Value arg;
        double due;
        std::uint64_t order;
    };
    struct RunningSequence {
        Script* script;
        SequenceId id;
        Sequence sequence;
        double resumeAt = 0.0;
        std::uint64_t resumeFrame = 0;
        bool stopped = false;
    };

    SceneSystem* findSystem(const char* typeName) const;
    Script* firstLive(const ClassInfo* info) const;
    void startPass();
    void runStage(FrameStage stage, const FrameTime& time);
    // Calls `handler` on the live, started scripts of `list`; drops those that turn out to
    // have none (`none` set by the engine's empty handler).
    void framePass(ScriptPassList& list, std::string_view name, void (Script::*handler)(),
                   bool Script::*none);
    void runDelayedCalls(double now);
    void runSequences(const FrameTime& time);
    // Runs a sequence until its next wait; false when it is finished or failed.
    bool resume(RunningSequence& seq, const FrameTime& time);
    void destroyNow(SceneObject& object);
    void eraseStoppedSequences();

    Engine& engine_;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    // Per frame stage, the systems taking part in it, in the order they were added.
    std::array<std::vector<SceneSystem*>, kFrameStageCount> systemsByStage_;
    std::vector<std::pair<const char*, SceneSystem*>> systemsByType_;  // by type name
    std::shared_ptr<TemplateSource> templates_;

    // Scripts in the order they were created, by what each pass still has to do: start them,
    // and call their per-frame and late handlers (a script leaves a handler's list once the
    // engine's own empty handler ran for it: its class has none). Detached scripts leave all
    // three; the lists close up at the end of the frame.
    ScriptPassList unstarted_{0};
    ScriptPassList framed_{1};
    ScriptPassList lateFramed_{2};
    std::unordered_map<const ClassInfo*, std::vector<Script*>> liveScripts_;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t poseVersion_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t mirrorMarks_ = 0;
    std::uint64_t mirrorMarksMade_ = 0;
    std::vector<Transform*> mirroredMoves_;
    std::vector<DelayedCall> calls_;
    std::vector<DelayedCall> firing_;
    std::uint64_t callOrder_ = 0;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    SequenceId nextSequenceId_ = 1;
    int executingSequences_ = 0;
    std::vector<std::weak_ptr<SceneObject>> destroyQueue_;
    bool componentsRemoved_ = false;
    FrameTime lastTime_;
};

}  // namespace engine
