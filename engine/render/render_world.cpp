/*
 * Keeps the lists of live drawables and works out which mesh renderers have stopped moving. Each
 * refresh() compares a renderer's pose stamp with the stored one: a difference restarts its quiet
 * count, and enough quiet frames settle it. The static version rises when a settled renderer
 * joins, leaves or changes what it draws, which tells the holder of merged batches to rebuild.
 */
#include "engine/render/render_world.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

void RenderWorld::add(MeshRenderer& renderer) {
    const bool known = std::any_of(members_.begin(), members_.end(),
                                   [&](const Member& m) { return m.renderer == &renderer; });
    if (known) return;
    members_.push_back(Member{&renderer});
    // Where it stands as it joins is its first pose, not a move.
    members_.back().stamp = poseStamp(members_.back());
}

void RenderWorld::remove(MeshRenderer& renderer) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const Member& m) { return m.renderer == &renderer; });
    if (it == members_.end()) return;
    // An unsettled renderer is in no merged batch, so its going leaves the version alone.
    if (it->settled) ++staticVersion_;
    members_.erase(it);
}

void RenderWorld::changed(MeshRenderer& renderer) {
    for (const Member& m : members_) {
        if (m.renderer == &renderer && m.settled) ++staticVersion_;
    }
}

void RenderWorld::add(Camera& camera) {
    addOnce(cameras_, camera);
}
void RenderWorld::remove(Camera& camera) {
    std::erase(cameras_, &camera);
}
void RenderWorld::add(Light& light) {
    addOnce(lights_, light);
}
void RenderWorld::remove(Light& light) {
    std::erase(lights_, &light);
}
void RenderWorld::add(LineRenderer& line) {
    addOnce(lines_, line);
}
void RenderWorld::remove(LineRenderer& line) {
    std::erase(lines_, &line);
}
void RenderWorld::add(PointSource& source) {
    addOnce(points_, source);
}
void RenderWorld::remove(PointSource& source) {
    std::erase(points_, &source);
}

Camera* RenderWorld::drawingCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        // The scene order decides ties, so the choice does not depend on the order in which
        // cameras went live.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && scene_.inSceneOrder(c->object(), best->object())))
            best = c;
    }
    return best;
}

Light* RenderWorld::sun() const {
    Light* first = nullptr;
    for (Light* l : lights_) {
        if (!first || scene_.inSceneOrder(l->object(), first->object())) first = l;
    }
    return first;
}

// Sums the versions along the parent chain, so a move of any ancestor changes the result. It may
// also overwrite m.stamp, so callers compare with m.stamp only after this returns.
std::uint64_t RenderWorld::poseStamp(Member& m) const {
    // The chain's raw pointers are gathered again before use whenever the hierarchy has changed.
    if (m.chainStructure != scene_.structureVersion()) {
        m.chainStructure = scene_.structureVersion();
        std::vector<const Transform*> chain;
        for (const SceneObject* p = &m.renderer->object(); p; p = p->parent())
            chain.push_back(&p->transform());
        // Another parent chain may sum to the same by chance: count it as a move.
        if (chain != m.chain) m.stamp = ~std::uint64_t{0};
        m.chain = std::move(chain);
    }
    std::uint64_t sum = 0;
    for (const Transform* t : m.chain) sum += t->version();
    return sum;
}

void RenderWorld::refresh() {
    // Frames since the last look: a renderer that draws only now and then (the bot's pictures)
    // still sees what has not moved over those frames settle.
    const std::uint64_t frame = scene_.engine().clock().now().frame;
    // A first look counts as one frame and a second look within the same frame as none. Looks at
    // frames 10 and 25 count 15; looks at 10 and 500 count 30, the cap.
    const int elapsed =
        countedFrame_ == ~std::uint64_t{0} || frame <= countedFrame_
            ? (frame != countedFrame_ ? 1 : 0)
            : static_cast<int>(std::min<std::uint64_t>(frame - countedFrame_, kSettleFrames));
    countedFrame_ = frame;
    for (Member& m : members_) {
        const std::uint64_t stamp = poseStamp(m);
        if (stamp != m.stamp) {
            m.stamp = stamp;
            m.quietFrames = 0;
            // Only leaving the settled set alters the batches; a renderer already moving costs no
            // rebuild.
            if (m.settled) {
                m.settled = false;
                ++staticVersion_;
            }
        } else if (elapsed > 0 && !m.settled && (m.quietFrames += elapsed) >= kSettleFrames) {
            m.settled = true;
            ++staticVersion_;
        }
    }
}

}  // namespace engine
