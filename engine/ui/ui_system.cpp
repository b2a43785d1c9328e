/*
 * Keeps one flat list of laid-out elements, made by walking each canvas's tree with parents ahead
 * of children, and uses it for placing rectangles, hit testing and drawing. At the Input stage
 * layout runs before touch routing, so touches meet this frame's rectangles; buildDrawList lays
 * out again for the size it is given. The list holds raw pointers, so the queries that read it
 * first rebuild it if the scene's structure or the set of canvases has changed. Touch states are
 * kept apart from it, by touch id, and survive a rebuild.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/button_look.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/nine_slice.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/touch_receiver.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Touch id of the clicks pressButton makes; far from any finger's.
constexpr int kPressTouchId = 1000;

bool hasLiveCanvas(const SceneObject& o) {
    const Canvas* c = o.find<Canvas>();
    return c && c->live();
}

// One live component is enough: a receiver, or an image that blocks touches and so stops a touch
// without receiving it. Components marked removed can still be in the object's list and are passed
// over.
bool takesTouches(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (c->removed() || !c->live()) continue;
        if (componentAs<TouchReceiver>(*c)) return true;
        if (const auto* image = componentAs<Image>(*c); image && image->blocksTouches())
            return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : SceneSystem(stageSet(FrameStage::Input)), engine_(engine) {}

UiSystem::~UiSystem() = default;

void UiSystem::frameStage(FrameStage stage, const FrameTime& /*time*/) {
    if (stage != FrameStage::Input) return;
    const Input* input = engine_.findService<Input>();
    if (input) {
        layout(input->screenWidth(), input->screenHeight());
        routeTouches(*input);
    } else {
        // With no input service there are no touches to route, but rectangles are still laid out,
        // at the size from the engine's options.
        layout(engine_.options().screenWidth, engine_.options().screenHeight);
    }
}

void UiSystem::sceneUnloading() {
    // Owners not kept across the load are about to go; their touches belong to nobody now.
    touches_.clear();
    // Elements and roots hold raw pointers into the scene, so they are dropped before its objects
    // go. canvases_ is left alone, since entries leave it only through removeCanvas, and the flag
    // makes the next layout or query start from a rebuild.
    elements_.clear();
    elementIndex_.clear();
    roots_.clear();
    canvasesChanged_ = true;
}

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas already in the list is ignored, so a repeated call neither lists it twice nor
    // forces a rebuild.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    canvasesChanged_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // The element list may point into the canvas's tree: drop it now, not at the next layout.
    std::erase_if(roots_, [&](const Root& r) { return r.canvas == &canvas; });
    // With the flag set, the next layout or query rebuilds before it reads an element.
    canvasesChanged_ = true;
}

void UiSystem::layout(int screenWidth, int screenHeight) {
    if (needsRebuild(screenWidth, screenHeight)) {
        rebuild(screenWidth, screenHeight);
    } else {
        placeChanged();
    }
}

bool UiSystem::needsRebuild(int screenWidth, int screenHeight) const {
    // These tests also guard the scan of roots_ below: it follows canvas pointers, which are
    // relied on only while the set of canvases and the scene's structure are what the list was
    // built from.
    if (canvasesChanged_ || builtVersion_ != engine_.scene().structureVersion() ||
        builtWidth_ != screenWidth || builtHeight_ != screenHeight) {
        return true;
    }
    const ScreenRect safe = safeRect(screenWidth, screenHeight);
    if (safe.min != builtSafe_.min || safe.max != builtSafe_.max) return true;
    // Canvas settings are plain fields: compare what the list was built with.
    return std::any_of(roots_.begin(), roots_.end(), [&](const Root& r) {
        // The scale is worked out again and compared as a result, so a canvas change that leaves
        // it equal costs no rebuild.
        return r.canvas->sortOrder != r.sortOrder ||
               r.canvas->scaleFor(screenWidth, screenHeight) != r.scale ||
               r.canvas->safeArea != r.safeArea;
    });
}

// On a screen 1000 pixels wide, insets of 40 left and 60 right leave x from 40 to 940. On one 100
// wide, insets of 80 and 50 would give min 80 and max 50, so max is raised to 80 and the width is
// zero.
ScreenRect UiSystem::safeRect(int screenWidth, int screenHeight) const {
    ScreenRect r{Vec2{0.0F},
                 Vec2{static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    if (const Input* input = engine_.findService<Input>()) {
        const SafeInsets& in = input->safeInsets();
        r.min += Vec2{in.left, in.top};
        r.max -= Vec2{in.right, in.bottom};
        // Insets larger than the screen leave an empty rectangle, never an inverted one.
        r.max = glm::max(r.max, r.min);
    }
    return r;
}

// Notes the inputs first, for needsRebuild and refreshIfStale to compare with later. Then it
// gathers and sorts the roots, flattens their trees into elements_, and places all rectangles in
// one forward pass.
void UiSystem::rebuild(int screenWidth, int screenHeight) {
    ++rebuilds_;
    canvasesChanged_ = false;
    builtVersion_ = engine_.scene().structureVersion();
    builtWidth_ = screenWidth;
    builtHeight_ = screenHeight;
    elements_.clear();
    elementIndex_.clear();
    roots_.clear();
    for (Canvas* c : canvases_) {
        // One root per object, however many canvases it carries.
        const bool seen = std::any_of(roots_.begin(), roots_.end(), [&](const Root& r) {
            return &r.canvas->object() == &c->object();
        });
        // When an object carries several canvases, the one added earliest supplies the root's sort
        // order and scale.
        if (!seen) {
            roots_.push_back(
                {c, c->sortOrder, c->scaleFor(screenWidth, screenHeight), c->safeArea});
        }
    }
    // Ascending sort order; scene order among equals.
    const Scene& scene = engine_.scene();
    std::stable_sort(roots_.begin(), roots_.end(), [&](const Root& a, const Root& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        return scene.inSceneOrder(a.canvas->object(), b.canvas->object());
    });
    // The trees are appended one after another, so the order of the list is the drawing order.
    // Each root's scale is handed down to all its elements.
    for (const Root& r : roots_) layoutTree(r.canvas->object(), -1, r.scale);
    const ScreenRect screen{
        Vec2{0.0F}, Vec2{static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    builtSafe_ = safeRect(screenWidth, screenHeight);
    std::vector<const Label*> labels;
    for (Element& e : elements_) {
        // A root fills the screen or the safe area; layoutTree leaves its uiRect null, so a UiRect
        // on the canvas object itself has no effect here.
        if (e.parent < 0) {
            const Canvas* canvas = e.object->find<Canvas>();
            e.rect = canvas && canvas->safeArea ? builtSafe_ : screen;
        } else {
            // A parent's index is smaller than its child's, so its rectangle has been settled
            // earlier in this loop.
            place(e, elements_[static_cast<size_t>(e.parent)].rect);
        }
        if (e.label) labels.push_back(e.label);
    }
    shapedText_.keepOnly(labels);
}

// Appends the object and then its children, depth first. The component pointers are looked up once
// here and used by every later pass until the next rebuild. An inactive child is left out together
// with everything below it.
void UiSystem::layoutTree(SceneObject& object, int parent, float scale) {
    // The parent is remembered as an index because push_back in the recursion may move the
    // elements, which would break a pointer or reference.
    const int index = static_cast<int>(elements_.size());
    Element e{&object, ScreenRect{}, scale, object.weak_from_this()};
    e.parent = parent;
    if (parent >= 0) e.uiRect = object.find<UiRect>();
    e.image = object.find<Image>();
    e.label = object.find<Label>();
    e.look = object.find<ButtonLook>();
    if (e.look) e.button = object.find<Button>();
    elementIndex_[&object] = elements_.size();
    elements_.push_back(e);
    for (const auto& child : object.children()) {
        // A canvas inside another is a root of its own, drawn in its own order.
        if (child->activeInScene() && !hasLiveCanvas(*child)) layoutTree(*child, index, scale);
    }
}

// An element without a UiRect takes over its parent's rectangle. The version and scale used are
// stored so that placeChanged can tell when they are out of date. moved compares the resulting
// corners, so a change that ends in the same rectangle is not passed on to the children.
void UiSystem::place(Element& e, const ScreenRect& parentRect) {
    const ScreenRect before = e.rect;
    e.rect = parentRect;
    if (e.uiRect) {
        e.placedVersion = e.uiRect->version();
        e.placedScale = Vec2{e.object->transform().localScale()};
        e.rect = e.uiRect->place(parentRect, e.scale, e.placedScale);
        e.uiRect->setScreenRect(e.rect);
    }
    e.moved = e.rect.min != before.min || e.rect.max != before.max;
}

void UiSystem::placeChanged() {
    // Parents come before their children, so a moved parent is known when its children are met.
    for (Element& e : elements_) {
        // The flag speaks for this pass only; left set from an earlier one, it would have the
        // children placed again for nothing.
        e.moved = false;
        // A root's rectangle comes from the screen or the safe area, and changes to those go
        // through rebuild.
        if (e.parent < 0) continue;
        const Element& parent = elements_[static_cast<size_t>(e.parent)];
        const bool own = e.uiRect && (e.uiRect->version() != e.placedVersion ||
                                      Vec2{e.object->transform().localScale()} != e.placedScale);
        if (parent.moved || own) place(e, parent.rect);
    }
}

// Catches changes of structure and canvases only. After a mere change to a UiRect's values,
// queries still answer with the rectangle from the latest layout.
void UiSystem::refreshIfStale() const {
    // Objects destroyed since the last layout are freed: the list must not be read until it is
    // built again from what is left.
    if (!canvasesChanged_ && builtVersion_ == engine_.scene().structureVersion()) return;
    // A query brings no screen size, so the size of the last rebuild is used again.
    const_cast<UiSystem*>(this)->rebuild(builtWidth_, builtHeight_);
}

std::optional<ScreenRect> UiSystem::rectOf(const SceneObject& object) const {
    refreshIfStale();
    auto it = elementIndex_.find(&object);
    if (it == elementIndex_.end()) return std::nullopt;
    return elements_[it->second].rect;
}

std::vector<UiSystem::LaidOut> UiSystem::laidOut() const {
    refreshIfStale();
    std::vector<LaidOut> out;
    out.reserve(elements_.size());
    for (const Element& e : elements_) {
        // The weak pointer is tested first, because the raw object pointer must not be followed
        // once it has expired.
        if (!e.alive.expired() && e.object->activeInScene()) out.push_back({e.object, e.rect});
    }
    return out;
}

// The list is in drawing order, so walking it from the end meets the topmost object first. An
// object that contains the point but neither receives nor blocks touches is looked through, and
// the search goes on beneath it.
SceneObject* UiSystem::hitTest(Vec2 point) const {
    refreshIfStale();
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->alive.expired() || !it->object->activeInScene() || !it->rect.contains(point))
            continue;
        if (takesTouches(*it->object)) return it->object;
    }
    return nullptr;
}

// The owner is checked anew on each call, since it may have been removed or gone inactive after it
// accepted the touch.
Component* UiSystem::touchOwner(int touchId) const {
    auto it = touches_.find(touchId);
    return it != touches_.end() && ownerAlive(it->second) ? it->second.owner : nullptr;
}

// Does not depend on an owner: it stays true when every receiver on the object refused the touch,
// or when the owner has gone since.
bool UiSystem::touchBeganOnUi(int touchId) const {
    auto it = touches_.find(touchId);
    return it != touches_.end() && it->second.onUi;
}

// A component can go while its object lives on, so the stored pointer is looked for among the
// object's present components before it is followed to ask whether it is live.
bool UiSystem::ownerAlive(const TouchState& state) const {
    if (!state.owner) return false;
    const auto object = state.object.lock();
    if (!object) return false;
    const auto& comps = object->components();
    const bool present = std::any_of(comps.begin(), comps.end(),
                                     [&](const auto& c) { return c.get() == state.owner; });
    return present && state.owner->live();
}

// Only the topmost object gets the offer, and its receivers are asked in component order until one
// accepts. If all refuse, nothing behind it is asked, yet onUi stays set.
void UiSystem::offerTouch(const Touch& touch, TouchState& state) {
    SceneObject* hit = hitTest(touch.position);
    state.onUi = hit != nullptr;
    if (!hit) return;
    // hitTest found the object in the current list, so this lookup has a value.
    const ScreenRect rect = *rectOf(*hit);
    // The receivers are collected before any of them is called, because a handler may change the
    // object's components and upset a walk over them.
    std::vector<Component*> candidates;
    for (const auto& c : hit->components()) {
        if (!c->removed() && c->live() && componentAs<TouchReceiver>(*c))
            candidates.push_back(c.get());
    }
    for (Component* c : candidates) {
        auto* receiver = componentAs<TouchReceiver>(*c);
        bool accepted = false;
        guarded(*c, "touchBegan", [&] { accepted = receiver->touchBegan(touch, rect); });
        if (accepted) {
            state.object = hit->shared_from_this();
            state.owner = c;
            state.receiver = receiver;
            return;
        }
    }
}

void UiSystem::routeTouches(const Input& input) {
    // Copy: a receiver's handler may press a button that changes the UI.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            TouchState state;
            offerTouch(touch, state);
            // Stored after the handlers have run, and replaces any entry left under the same id.
            touches_[touch.id] = state;
            continue;
        }
        auto it = touches_.find(touch.id);
        // A touch whose start was not recorded, such as one still down when the scene was
        // unloaded, is ignored until it begins anew.
        if (it == touches_.end()) continue;
        TouchState& state = it->second;
        if (state.owner && !ownerAlive(state)) {
            // The owner went inactive or away: its touch is over for it.
            const auto object = state.object.lock();
            // This separates an owner that is merely inactive from one that is gone: the first is
            // told its touch was cancelled, so it can let go, while the second must not be called.
            const bool present =
                object && std::any_of(object->components().begin(), object->components().end(),
                                      [&](const auto& c) { return c.get() == state.owner; });
            if (present) {
                guarded(*state.owner, "touchEnded",
                        [&] { state.receiver->touchEnded(touch, ScreenRect{}, true); });
            }
            // The rest of this touch now reaches nobody, but onUi is kept, so touchBeganOnUi still
            // answers as before.
            state.owner = nullptr;
            state.receiver = nullptr;
        }
        if (state.owner) {
            // No hit test is made here: the owner keeps the touch when the finger leaves its
            // rectangle. A default rectangle stands in if its object is no longer laid out.
            const ScreenRect rect = rectOf(state.owner->object()).value_or(ScreenRect{});
            Component& owner = *state.owner;
            TouchReceiver& receiver = *state.receiver;
            if (touch.phase == TouchPhase::Moved) {
                guarded(owner, "touchMoved", [&] { receiver.touchMoved(touch, rect); });
            } else if (touch.finished()) {
                const bool cancelled = touch.phase == TouchPhase::Cancelled;
                guarded(owner, "touchEnded", [&] { receiver.touchEnded(touch, rect, cancelled); });
            }
        }
    }
    // Forget touches that have finished (or that input no longer knows).
    std::erase_if(touches_, [&](const auto& entry) {
        const Touch* t = input.touch(entry.first);
        return !t || t->finished();
    });
}

Font* UiSystem::font() {
    if (!font_ && !fontFailed_) {
        // An asset folder may bring its own font; the system's DejaVu Sans otherwise.
        std::filesystem::path file = engine_.options().assetsDir / "fonts" / "ui.ttf";
        std::error_code ec;
        // The error_code form of exists does not throw, and a check that fails counts as no file,
        // which leads to this fallback.
        if (!std::filesystem::exists(file, ec)) file = BB_FONT_FILE;
        std::string why;
        font_ = Font::load(file, 1024, &why);
        if (!font_) {
            // Without this mark every label in every frame would try the file and log the error
            // again.
            fontFailed_ = true;
            engine_.log().error("cannot read the UI font " + file.string() + " (" + why +
                                "); text is not drawn");
        }
    }
    return font_.get();
}

UiDrawList UiSystem::buildDrawList(int screenWidth, int screenHeight) {
    layout(screenWidth, screenHeight);
    UiDrawList list;
    // Quads listed before the atlas was reset are thrown away with it, and the whole list is made
    // once more. There is one retry only, so a frame whose glyphs overfill an empty atlas does not
    // loop.
    if (!appendQuads(list) && font_) {
        // The atlas filled up: start it afresh with only this frame's glyphs.
        font_->resetAtlas();
        list.quads.clear();
        appendQuads(list);
    }
    // Reads font_ rather than calling font(), so a frame without text does not load the font.
    list.font = font_ ? &font_->atlas() : nullptr;
    return list;
}

bool UiSystem::appendQuads(UiDrawList& list) {
    bool complete = true;
    for (const Element& e : elements_) {
        appendImage(e, list);
        const Label* label = e.label;
        if (!label || !label->live() || label->text().empty()) continue;
        Font* f = font();
        if (!f) continue;
        // The size is rounded to whole screen pixels and kept between 1 and 1024: 18 at scale 1.5
        // gives 27, while 10 at scale 0.02 rounds to 0 and is raised to 1.
        const int px =
            std::clamp(static_cast<int>(std::lround(label->fontSize() * e.scale)), 1, 1024);
        const TextLayout& text = shapedText_.shape(*f, *label, px, e.rect);
        complete = complete && text.complete;
        // A position is kept instead of an iterator, because the insert may move the quads.
        const auto first = static_cast<std::ptrdiff_t>(list.quads.size());
        list.quads.insert(list.quads.end(), text.quads.begin(), text.quads.end());
        if (e.look && e.look->live() &&
            ButtonLook::stateOf(e.button) == ButtonLook::State::Pressed) {
            // The shift goes to the copies in the draw list. The shaped text belongs to the cache,
            // where shifts would add up from frame to frame.
            const Vec2 shift{0.0F, e.look->pressedShift * e.scale};
            for (auto q = list.quads.begin() + first; q != list.quads.end(); ++q) {
                q->min += shift;
                q->max += shift;
            }
        }
    }
    return complete;
}

void UiSystem::appendImage(const Element& e, UiDrawList& list) const {
    const Image* image = e.image;
    if (!image || !image->live() || image->fillAmount() <= 0.0F) return;
    UiQuad q;
    q.colour = image->colour();
    std::string sprite = image->sprite();
    // The look is handed both sprite and colour, so it has to run before the transparency test and
    // the choice between plain and sprite quads.
    if (e.look && e.look->live()) e.look->apply(ButtonLook::stateOf(e.button), sprite, q.colour);
    // A fully transparent image (a touch area) shows nothing: it is hit, not drawn.
    if (q.colour.a <= 0.0F) return;
    q.min = e.rect.min;
    q.max = e.rect.max;
    // The quad and its texture range are cut by the same share, so the picture is cropped from the
    // right and not squeezed: 200 pixels at a fill of 0.25 become 50, showing the first quarter of
    // the range.
    q.max.x = e.rect.min.x + e.rect.size().x * image->fillAmount();
    q.uvMin = image->uvMin();
    q.uvMax = Vec2{image->uvMin().x + (image->uvMax().x - image->uvMin().x) * image->fillAmount(),
                   image->uvMax().y};
    q.uvTurn = image->uvTurn();
    if (sprite.empty()) {
        list.quads.push_back(std::move(q));
        return;
    }
    q.texture = UiQuad::Texture::Sprite;
    q.sprite = std::move(sprite);
    // A partly filled bar is cut, not sliced: its right end is not the sprite's.
    if (image->slice() > 0.0F && image->fillAmount() >= 1.0F) {
        appendNineSlice(q, image->slice(), image->sliceSize() * e.scale, list.quads);
    } else {
        list.quads.push_back(std::move(q));
    }
}

bool pressButton(Engine& engine, SceneObject& buttonObject) {
    auto* ui = engine.scene().system<UiSystem>();
    auto* input = engine.findService<Input>();
    if (!ui || !input || !buttonObject.find<TouchReceiver>()) return false;
    // Changes made since the last layout are placed now, so the touch is queued at the object's
    // present centre.
    ui->layout(input->screenWidth(), input->screenHeight());
    const auto rect = ui->rectOf(buttonObject);
    if (!rect) return false;
    input->injectTouch(kPressTouchId, TouchPhase::Began, rect->centre());
    input->injectTouch(kPressTouchId, TouchPhase::Ended, rect->centre());
    return true;
}

}  // namespace engine
