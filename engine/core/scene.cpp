/*
 * Keeps the tree of objects and drives it through each frame in a fixed order of system stages,
 * script handlers, delayed calls and sequences. Handlers may create, cancel or destroy things in
 * the middle of a pass, so running lists are walked by index and their entries are cleared or
 * marked first and erased later. Destruction is queued in the same way: runFrame does not free the
 * queued objects itself, which happens in flushDestroyed. Scripts are held by bare pointer in the
 * passes, calls and sequences, so scriptDetached must clear them out of all three.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Systems hear of the end first, while every object and component is still in place.
    for (auto& s : systems_) s->sceneEnding();
    // Objects held outside the scene may outlive it: none of them may reach back into it.
    for (Transform* t : mirroredMoves_) t->noted_ = false;
    mirroredMoves_.clear();
    // Systems go last: components detach from them while the objects go.
    for (auto& root : roots_) root->detachComponents();
    roots_.clear();
    sequences_.clear();
    calls_.clear();
}

void Scene::setIdentity(std::string name, int buildIndex) {
    name_ = std::move(name);
    buildIndex_ = buildIndex;
}

SceneObject& Scene::createObject(std::string objectName, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(objectName));
    // Taken before the move into addRoot empties the pointer. From then on the parent or the root
    // list owns the object.
    SceneObject& ref = *object;
    if (parent) {
        parent->addChild(object);
        ref.refreshHierarchy();
    } else {
        addRoot(std::move(object));
    }
    return ref;
}

void Scene::addRoot(std::shared_ptr<SceneObject> object) {
    // Only losing a parent changes the world pose; a new object has none to lose.
    if (object->parent_) object->transform_.worldChanged();
    object->parent_ = nullptr;
    object->inScene_ = true;
    structureChanged();
    hierarchyChanged();
    SceneObject& ref = *object;
    roots_.push_back(std::move(object));
    // Comes last, so whatever the refresh sets off finds the object already listed and marked as
    // in the scene.
    ref.refreshHierarchy();
}

std::shared_ptr<SceneObject> Scene::takeRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    // The list may hold the last owner, so a copy is taken before the erase; otherwise `object`
    // could be freed while still in use here.
    auto keep = *it;
    roots_.erase(it);
    keep->inScene_ = false;
    structureChanged();
    hierarchyChanged();
    return keep;
}

std::uint64_t Scene::startMirrorMarks() {
    // Opens a new round under a fresh number. Moves noted in the earlier round are discarded, and
    // their flags are lowered with them.
    mirrorMarks_ = ++mirrorMarksMade_;
    for (Transform* t : mirroredMoves_) t->noted_ = false;
    mirroredMoves_.clear();
    return mirrorMarks_;
}

void Scene::takeMirroredMoves(std::vector<Transform*>& out) {
    out.clear();
    // Swapping hands over the list without copying and leaves the caller's old storage here for
    // the next round.
    out.swap(mirroredMoves_);
    for (Transform* t : out) t->noted_ = false;
}

void Scene::forgetMirroredMove(const Transform& transform) {
    // The list holds bare pointers, so a transform must leave it before it is destroyed.
    std::erase(mirroredMoves_, &transform);
}

void Scene::visit(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        fn(o);
        // Indexed with the size read again, because `fn` may add children and move the vector's
        // storage. A child that `fn` appends to the current object is visited in this same walk.
        // Inactive objects are visited too.
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

namespace {
SceneObject* findFirst(const std::vector<std::shared_ptr<SceneObject>>& list,
                       const std::function<bool(const SceneObject&)>& pred) {
    for (const auto& o : list) {
        // An inactive object hides its whole subtree from the search.
        if (!o->activeInScene()) continue;
        if (pred(*o)) return o.get();
        if (SceneObject* hit = findFirst(o->children(), pred)) return hit;
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::findByTag(std::string_view tag) const {
    return findFirst(roots_, [&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> Scene::findAllByTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    visit([&](SceneObject& o) {
        // Unlike findFirst, visit enters inactive branches, so activity is tested on each object.
        if (o.activeInScene() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

SceneObject* Scene::findByName(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = findByPath(nameOrPath);
        // A path lookup ignores activity, so it is checked here. An inactive first match gives
        // null, without trying another object at the same path.
        return o && o->activeInScene() ? o : nullptr;
    }
    return findFirst(roots_, [&](const SceneObject& o) { return o.name() == nameOrPath; });
}

SceneObject* Scene::findByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    // For "/A/B/C" the head is "A" and the rest "B/C". Roots may share a name, so a root without
    // that descendant passes the search on to the next.
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* hit = r->findDescendant(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

namespace {
// Child indices from the root down, the root's own index among the roots first.
std::vector<size_t> placeInScene(const SceneObject& object,
                                 const std::vector<std::shared_ptr<SceneObject>>& roots) {
    // Collected from the object upwards and then reversed: the third child of the second root ends
    // as {1, 2}.
    std::vector<size_t> place;
    const SceneObject* at = &object;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == at) place.push_back(i);
        }
    }
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == at) place.push_back(i);
    }
    std::reverse(place.begin(), place.end());
    return place;
}
}  // namespace

bool Scene::inSceneOrder(const SceneObject& a, const SceneObject& b) const {
    if (&a == &b) return false;
    // Vectors compare element by element and a prefix comes first, so a parent {1} precedes its
    // child {1, 2}, which precedes the root {2}.
    return placeInScene(a, roots_) < placeInScene(b, roots_);
}

Component* Scene::findScriptByClass(std::string_view className) const {
    return firstLive(engine_.types().find(className));
}

Script* Scene::firstLiveScript(const std::type_info& type) const {
    return firstLive(engine_.types().find(std::type_index(type)));
}

const std::vector<Script*>& Scene::liveScriptsOf(const std::type_info& type) const {
    // A lasting empty list, so that a reference can be returned for a class with no live scripts.
    // Otherwise the caller gets the scene's own list, which changes as scripts go live or dormant.
    static const std::vector<Script*> kNone;
    const ClassInfo* info = engine_.types().find(std::type_index(type));
    auto it = info ? liveScripts_.find(info) : liveScripts_.end();
    return it == liveScripts_.end() ? kNone : it->second;
}

Script* Scene::firstLive(const ClassInfo* info) const {
    if (!info) return nullptr;
    auto it = liveScripts_.find(info);
    // A class keeps its map entry after its last script goes dormant, so an empty list is as
    // normal as a missing one.
    if (it == liveScripts_.end() || it->second.empty()) return nullptr;
    Script* first = nullptr;
    for (Script* s : it->second) {
        // Several of one class: the first in depth-first order, as a search would find it.
        if (!first || inSceneOrder(s->object(), first->object())) first = s;
    }
    return first;
}

void Scene::scriptWentLive(Script& script) {
    for (ScriptPassList* pass : {&unstarted_, &framed_, &lateFramed_}) pass->setLive(script, true);
    auto& list = liveScripts_[&script.classInfo()];
    // Going live twice must not list a script twice.
    if (std::find(list.begin(), list.end(), &script) == list.end()) list.push_back(&script);
}

void Scene::scriptWentDormant(Script& script) {
    // The script keeps its place in the passes and is only marked, so it can go live again;
    // scriptDetached is what drops it.
    for (ScriptPassList* pass : {&unstarted_, &framed_, &lateFramed_}) pass->setLive(script, false);
    auto it = liveScripts_.find(&script.classInfo());
    if (it != liveScripts_.end()) std::erase(it->second, &script);
}

SceneSystem* Scene::findSystem(const char* typeName) const {
    // A handful of systems: type names compared by address first, which beats hashing them.
    for (const auto& [name, system] : systemsByType_) {
        if (name == typeName) return system;
    }
    // One type name can sit at different addresses in different modules, so a miss by address
    // falls back to comparing the text.
    for (const auto& [name, system] : systemsByType_) {
        if (std::strcmp(name, typeName) == 0) return system;
    }
    return nullptr;
}

// Copying ------------------------------------------------------------------------------------

namespace {
using CloneMap = std::unordered_map<const SceneObject*, SceneObject*>;

std::shared_ptr<SceneObject> cloneTree(Scene& scene, const SceneObject& original, CloneMap& map) {
    auto copy = std::make_shared<SceneObject>(scene, original.name());
    // Records which copy stands for which original, for the remapping once the whole tree exists.
    map[&original] = copy.get();
    copy->setTag(original.tag());
    copy->setActive(original.activeFlag());
    Transform& t = copy->transform();
    t.setLocalPosition(original.transform().localPosition());
    t.setLocalRotation(original.transform().localRotation());
    t.setLocalScale(original.transform().localScale());
    for (const auto& child : original.children()) {
        auto c = cloneTree(scene, *child, map);
        c->setParent(copy.get(), false);
    }
    // Components follow the children, so the copy's subtree is complete when they are added.
    // Object references copied here still point into the original tree.
    for (const auto& comp : original.components()) {
        if (comp->removed()) continue;
        Component& made = copy->addComponent(comp->classInfo());
        made.setEnabled(comp->enabled());
        for (const FieldInfo& f : comp->classInfo().fields) {
            if (!f.readOnly) f.set(made, f.get(*comp));
        }
    }
    return copy;
}

Value remap(const Value& v, const CloneMap& map) {
    if (const auto* ref = std::get_if<ObjectRef>(&v)) {
        auto it = map.find(ref->get());
        // A reference to something outside the copied tree, or an empty one, is kept as it is. If
        // A with child B is copied, a field naming B changes to the new B, while one naming an
        // unrelated C stays.
        return it == map.end() ? v : Value(ObjectRef(it->second));
    }
    if (const auto* list = std::get_if<ValueList>(&v)) {
        ValueList out;
        out.reserve(list->size());
        for (const auto& e : *list) out.push_back(remap(e, map));
        return out;
    }
    return v;
}
}  // namespace

SceneObject& Scene::copy(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         SceneObject* parent) {
    CloneMap map;
    // Remapping waits for the full tree, since a field may name an object that is cloned later
    // than its owner.
    auto root = cloneTree(*this, original, map);
    // References into the original's tree point into the copy instead.
    for (const auto& [from, to] : map) {
        for (const auto& comp : to->components()) {
            for (const FieldInfo& f : comp->classInfo().fields) {
                if (f.readOnly || f.type.element != ValueType::Object) continue;
                f.set(*comp, remap(f.get(*comp), map));
            }
        }
    }
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    SceneObject& ref = *root;
    if (parent) {
        ref.setParent(parent, true);
    } else {
        addRoot(std::move(root));
    }
    return ref;
}

SceneObject* Scene::copyTemplate(std::string_view templateName, const Vec3& position,
                                 const Quat& rotation, SceneObject* parent) {
    // Null covers both having no template source and an unknown name.
    if (!templates_ || !templates_->has(templateName)) return nullptr;
    SceneObject* made = templates_->copyTemplate(*this, templateName, parent);
    if (made) {
        made->transform().setPosition(position);
        made->transform().setRotation(rotation);
    }
    return made;
}

// Frame --------------------------------------------------------------------------------------

void Scene::framePass(ScriptPassList& list, std::string_view name, void (Script::*handler)(),
                      bool Script::*none) {
    // Handlers create scripts (appended, started next frame) and destroy them (dropped, their
    // entries nulled): index the list and read its size again each time.
    for (size_t i = 0; i < list.size(); ++i) {
        Script* s = list.live(i);
        // A script attached after this frame's startPass has not had its onStart, so it is passed
        // over until the next frame.
        if (!s || !s->started_) continue;
        guarded(*s, name, [&] { (s->*handler)(); });
        // The entry is compared before `s` is touched again, as the handler may have ended the
        // script. A script whose flag says it has no such handler leaves the pass, sparing later
        // frames the call.
        if (list.live(i) == s && s->*none) list.drop(*s);
    }
}

void Scene::runFrame(const FrameTime& time) {
    // Stored first, because scheduleCall and startSequence count their waits from it.
    lastTime_ = time;
    runStage(FrameStage::Input, time);
    runStage(FrameStage::Physics, time);
    // Starts come before the frame handlers, so a script that goes live in time gets onStart and
    // its first onFrame in the same frame.
    startPass();
    framePass(framed_, "onFrame", &Script::onFrame, &Script::noFrameHandler_);
    // A call scheduled with no delay from onFrame is already due here and runs in this frame; one
    // from onLateFrame waits for the next.
    runDelayedCalls(time.time);
    runSequences(time);
    runStage(FrameStage::Animation, time);
    runStage(FrameStage::Navigation, time);
    framePass(lateFramed_, "onLateFrame", &Script::onLateFrame, &Script::noLateFrameHandler_);
    runStage(FrameStage::Late, time);
}

void Scene::runStage(FrameStage stage, const FrameTime& time) {
    for (SceneSystem* s : systemsByStage_[static_cast<size_t>(stage)]) s->frameStage(stage, time);
}

void Scene::startPass() {
    // The size is read again, so scripts attached by an onStart are started in this same pass.
    // Dormant ones read as null and stay in the list.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Script* s = unstarted_.live(i);
        if (!s || s->started_) continue;
        // Marked and dropped before the handler runs, so nothing onStart does can start the script
        // a second time.
        s->started_ = true;
        unstarted_.drop(*s);
        guarded(*s, "onStart", [&] { s->onStart(); });
    }
    unstarted_.compact();
}

void Scene::scriptAttached(Script& script) {
    for (ScriptPassList* list : {&unstarted_, &framed_, &lateFramed_}) list->add(script);
}

void Scene::scriptDetached(Script& script) {
    for (ScriptPassList* list : {&unstarted_, &framed_, &lateFramed_}) list->drop(script);
    // An empty operation name matches every call of the script.
    cancelCalls(script, {});
    stopAllSequences(script);
}

// Delayed calls ------------------------------------------------------------------------------

void Scene::scheduleCall(Script& script, std::string op, float seconds, Value arg) {
    // A negative delay counts as 0. At time 10, a delay of 2.5 is due at 12.5; the running order
    // number settles ties.
    calls_.push_back(DelayedCall{&script, std::move(op), std::move(arg),
                                 lastTime_.time + std::max(0.0F, seconds), callOrder_++});
}

void Scene::cancelCalls(const Script& script, std::string_view op) {
    auto matches = [&](const DelayedCall& c) {
        return c.script == &script && (op.empty() || c.op == op);
    };
    std::erase_if(calls_, matches);
    // runDelayedCalls may be indexing this batch, so its entries are blanked instead of erased.
    for (DelayedCall& c : firing_) {
        if (matches(c)) c.script = nullptr;
    }
}

bool Scene::callPending(const Script& script, std::string_view op) const {
    auto matches = [&](const DelayedCall& c) {
        return c.script == &script && (op.empty() || c.op == op);
    };
    // Calls of the current batch that have not run yet still count as pending.
    return std::any_of(calls_.begin(), calls_.end(), matches) ||
           std::any_of(firing_.begin(), firing_.end(), matches);
}

void Scene::runDelayedCalls(double now) {
    // The due calls move to their own batch: calls made while they run wait for the next frame,
    // and a cancel reaches the rest of the batch (the entry is cleared, not run).
    auto due = std::stable_partition(calls_.begin(), calls_.end(),
                                     [now](const DelayedCall& c) { return c.due > now; });
    if (due == calls_.end()) return;
    firing_.assign(std::make_move_iterator(due), std::make_move_iterator(calls_.end()));
    calls_.erase(due, calls_.end());
    // Calls run by due time, not by when they were made: one due at 4.9 precedes one due at 5.0
    // even if scheduled later. Equal times keep the order of scheduling.
    std::sort(firing_.begin(), firing_.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (size_t i = 0; i < firing_.size(); ++i) {
        if (!firing_[i].script) continue;
        DelayedCall call = std::move(firing_[i]);
        // Cleared before the operation runs, so inside it callPending no longer counts this call
        // and a cancel cannot affect it.
        firing_[i].script = nullptr;
        if (call.arg.isNone()) {
            callOperation(*call.script, call.op);
        } else {
            callOperation(*call.script, call.op, OpArgs(&call.arg, 1));
        }
    }
    firing_.clear();
}

// Sequences ----------------------------------------------------------------------------------

SequenceId Scene::startSequence(Script& script, Sequence sequence) {
    // An id of 0 means that nothing was started.
    if (!sequence.valid()) return 0;
    if (!script.live()) {
        reportHandlerError(script, "startSequence", "script is not active");
        return 0;
    }
    // Held on the heap so that `ref` stays valid when the first resume starts more sequences and
    // the vector grows.
    auto running = std::make_unique<RunningSequence>();
    running->script = &script;
    running->id = nextSequenceId_++;
    running->sequence = std::move(sequence);
    RunningSequence& ref = *running;
    sequences_.push_back(std::move(running));
    // Copied now, since a sequence that ends at once may be freed before the return.
    const SequenceId id = ref.id;
    // The body runs immediately up to its first wait, inside the caller's handler.
    if (!resume(ref, lastTime_)) {
        ref.stopped = true;
        eraseStoppedSequences();
    }
    return id;
}

bool Scene::resume(RunningSequence& seq, const FrameTime& time) {
    auto handle = seq.sequence.handle();
    // A count and not a flag, because resumes nest: runSequences holds 1, the sequence it resumes
    // makes 2, and one started from that makes 3.
    ++executingSequences_;
    handle.resume();
    --executingSequences_;
    auto& promise = handle.promise();
    if (promise.error) {
        try {
            // Rethrown only to reach the message. A failed sequence ends like a finished one.
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            reportHandlerError(*seq.script, "sequence", e.what());
        } catch (...) {
            reportHandlerError(*seq.script, "sequence", "unknown error");
        }
        return false;
    }
    if (handle.done()) return false;
    // Every wait lasts at least until the next frame; a timed wait also until its game time.
    seq.resumeFrame = time.frame + 1;
    // A wait of 0.5 s made at time 10 in frame 100 ends on the first frame from 101 on whose time
    // is at least 10.5. For a frame wait only the frame number decides.
    seq.resumeAt = promise.waitFrame ? time.time : time.time + std::max(0.0F, promise.waitSeconds);
    return true;
}

void Scene::runSequences(const FrameTime& time) {
    // Sequences started during the walk have already run to their first wait, so the count is
    // fixed beforehand. Raising the counter for the whole loop keeps entries from being erased
    // under the index.
    const size_t count = sequences_.size();
    ++executingSequences_;
    for (size_t i = 0; i < count; ++i) {
        RunningSequence& seq = *sequences_[i];
        if (seq.stopped) continue;
        if (time.frame < seq.resumeFrame || time.time < seq.resumeAt) continue;
        if (!resume(seq, time)) seq.stopped = true;
    }
    --executingSequences_;
    eraseStoppedSequences();
}

void Scene::stopSequence(const Script& script, SequenceId id) {
    for (auto& s : sequences_) {
        // Only marked here: a sequence may stop itself, and its frame has to survive until it
        // suspends.
        if (s->script == &script && s->id == id) s->stopped = true;
    }
    eraseStoppedSequences();
}

void Scene::stopAllSequences(const Script& script) {
    bool any = false;
    for (auto& s : sequences_) {
        if (s->script == &script) {
            s->stopped = true;
            any = true;
        }
    }
    if (any) eraseStoppedSequences();
}

void Scene::eraseStoppedSequences() {
    // A coroutine frame must not be freed while any sequence is executing (it may be that one).
    if (executingSequences_ > 0) return;
    std::erase_if(sequences_, [](const auto& s) { return s->stopped; });
}

// Destroying ---------------------------------------------------------------------------------

void Scene::objectDestroyed(SceneObject& object) {
    // A weak reference, so an object freed before its turn is simply skipped by the flush.
    destroyQueue_.push_back(object.weak_from_this());
}

void Scene::componentRemoved(SceneObject& /*object*/) {
    componentsRemoved_ = true;
}

void Scene::flushDestroyed() {
    if (componentsRemoved_) {
        // Lowered before the detaching, so a removal made by a detach raises it again for the next
        // flush.
        componentsRemoved_ = false;
        std::vector<SceneObject*> all;
        // Gathered first, so that the walk is over before any detach can change the tree.
        visit([&](SceneObject& o) { all.push_back(&o); });
        for (SceneObject* o : all) {
            auto& comps = o->components_;
            for (size_t i = 0; i < comps.size(); ++i) {
                if (comps[i]->removed_) comps[i]->detach();
            }
            std::erase_if(comps, [](const auto& c) { return c->removed_; });
        }
    }
    // Destroy handlers may destroy more: loop until the queue stays empty.
    while (!destroyQueue_.empty()) {
        // The batch is moved out, so objects destroyed meanwhile collect in the emptied queue for
        // the next round.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& weak : queue) {
            if (auto object = weak.lock()) destroyNow(*object);
        }
    }
    // Compacting closes gaps and shifts entries, so a flush must not run while a pass is indexing
    // these lists.
    for (ScriptPassList* list : {&unstarted_, &framed_, &lateFramed_}) list->compact();
}

void Scene::destroyNow(SceneObject& object) {
    // Leaving the parent or the root list may drop the last owner, and the object is needed until
    // the end.
    auto keep = object.shared_from_this();
    if (object.activeInScene_) {
        // Switched off first, so the subtree turns inactive while its components are still
        // attached.
        object.activeFlag_ = false;
        object.refreshHierarchy();
    }
    object.detachComponents();
    if (object.parent_) {
        object.parent_->detachChild(object);
    } else {
        takeRoot(object);
    }
}

void Scene::clearForLoad() {
    for (auto& s : systems_) s->sceneUnloading();
    // Collected beforehand, because destroyNow erases from the root list.
    std::vector<std::shared_ptr<SceneObject>> doomed;
    for (const auto& r : roots_) {
        if (!r->keptAcrossLoads()) doomed.push_back(r);
    }
    for (auto& r : doomed) destroyNow(*r);
    // Finishes off whatever the destroy handlers queued. The templates go afterwards, so those
    // handlers can still copy from them.
    flushDestroyed();
    templates_.reset();
}

void Scene::notifyLoaded() {
    for (auto& s : systems_) s->sceneLoaded();
}

}  // namespace engine
