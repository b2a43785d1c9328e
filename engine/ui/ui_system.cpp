#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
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

bool takesTouches(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (c->removed() || !c->live()) continue;
        if (dynamic_cast<const TouchReceiver*>(c.get())) return true;
        if (const auto* image = dynamic_cast<const Image*>(c.get());
            image && image->blocksTouches())
            return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem::~UiSystem() = default;

void UiSystem::frameStage(FrameStage stage, const FrameTime& /*time*/) {
    if (stage != FrameStage::Input) return;
    const Input* input = engine_.findService<Input>();
    if (input) {
        layout(input->screenWidth(), input->screenHeight());
        routeTouches(*input);
    } else {
        layout(engine_.options().screenWidth, engine_.options().screenHeight);
    }
}

void UiSystem::sceneUnloading() {
    // Owners not kept across the load are about to go; their touches belong to nobody now.
    touches_.clear();
    elements_.clear();
    elementIndex_.clear();
}

void UiSystem::layout(int screenWidth, int screenHeight) {
    elements_.clear();
    elementIndex_.clear();
    std::vector<std::pair<SceneObject*, const Canvas*>> canvases;
    engine_.scene().visit([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const Canvas* c = o.find<Canvas>(); c && c->live()) canvases.emplace_back(&o, c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.second->sortOrder < b.second->sortOrder;
    });
    const ScreenRect screen{
        Vec2{0.0F}, Vec2{static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    for (const auto& [object, canvas] : canvases) {
        layoutTree(*object, screen, canvas->scaleFor(screenWidth, screenHeight), true);
    }
}

void UiSystem::layoutTree(SceneObject& object, const ScreenRect& parentRect, float scale,
                          bool isCanvas) {
    ScreenRect rect = parentRect;
    if (!isCanvas) {
        if (UiRect* r = object.find<UiRect>()) {
            rect = r->place(parentRect, scale, Vec2{object.transform().localScale()});
            r->setScreenRect(rect);
        }
    }
    elementIndex_[&object] = elements_.size();
    elements_.push_back(Element{&object, rect, scale});
    for (const auto& child : object.children()) {
        // A canvas inside another is a root of its own, drawn in its own order.
        if (child->activeInHierarchy() && !hasLiveCanvas(*child))
            layoutTree(*child, rect, scale, false);
    }
}

std::optional<ScreenRect> UiSystem::rectOf(const SceneObject& object) const {
    auto it = elementIndex_.find(&object);
    if (it == elementIndex_.end()) return std::nullopt;
    return elements_[it->second].rect;
}

std::vector<UiSystem::LaidOut> UiSystem::laidOut() const {
    std::vector<LaidOut> out;
    out.reserve(elements_.size());
    for (const Element& e : elements_) {
        if (e.object->activeInHierarchy()) out.push_back({e.object, e.rect});
    }
    return out;
}

SceneObject* UiSystem::hitTest(Vec2 point) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->object->activeInHierarchy() || !it->rect.contains(point)) continue;
        if (takesTouches(*it->object)) return it->object;
    }
    return nullptr;
}

Component* UiSystem::touchOwner(int touchId) const {
    auto it = touches_.find(touchId);
    return it != touches_.end() && ownerAlive(it->second) ? it->second.owner : nullptr;
}

bool UiSystem::touchBeganOnUi(int touchId) const {
    auto it = touches_.find(touchId);
    return it != touches_.end() && it->second.onUi;
}

bool UiSystem::ownerAlive(const TouchState& state) const {
    if (!state.owner) return false;
    const auto object = state.object.lock();
    if (!object) return false;
    const auto& comps = object->components();
    const bool present = std::any_of(comps.begin(), comps.end(),
                                     [&](const auto& c) { return c.get() == state.owner; });
    return present && state.owner->live();
}

void UiSystem::offerTouch(const Touch& touch, TouchState& state) {
    SceneObject* hit = hitTest(touch.position);
    state.onUi = hit != nullptr;
    if (!hit) return;
    const ScreenRect rect = *rectOf(*hit);
    std::vector<Component*> candidates;
    for (const auto& c : hit->components()) {
        if (!c->removed() && c->live() && dynamic_cast<TouchReceiver*>(c.get()))
            candidates.push_back(c.get());
    }
    for (Component* c : candidates) {
        auto* receiver = dynamic_cast<TouchReceiver*>(c);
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
            touches_[touch.id] = state;
            continue;
        }
        auto it = touches_.find(touch.id);
        if (it == touches_.end()) continue;
        TouchState& state = it->second;
        if (state.owner && !ownerAlive(state)) {
            // The owner went inactive or away: its touch is over for it.
            const auto object = state.object.lock();
            const bool present =
                object && std::any_of(object->components().begin(), object->components().end(),
                                      [&](const auto& c) { return c.get() == state.owner; });
            if (present) {
                guarded(*state.owner, "touchEnded",
                        [&] { state.receiver->touchEnded(touch, ScreenRect{}, true); });
            }
            state.owner = nullptr;
            state.receiver = nullptr;
        }
        if (state.owner) {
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
        if (!std::filesystem::exists(file, ec)) file = BB_FONT_FILE;
        std::string why;
        font_ = Font::load(file, 1024, &why);
        if (!font_) {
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
    if (!appendQuads(list) && font_) {
        // The atlas filled up: start it afresh with only this frame's glyphs.
        font_->resetAtlas();
        list.quads.clear();
        appendQuads(list);
    }
    list.font = font_ ? &font_->atlas() : nullptr;
    return list;
}

bool UiSystem::appendQuads(UiDrawList& list) {
    bool complete = true;
    for (const Element& e : elements_) {
        if (const Image* image = e.object->find<Image>();
            image && image->live() && image->fillAmount() > 0.0F) {
            UiQuad q;
            q.min = e.rect.min;
            q.max = e.rect.max;
            q.max.x = e.rect.min.x + e.rect.size().x * image->fillAmount();
            q.uvMax = Vec2{image->fillAmount(), 1.0F};
            q.colour = image->colour();
            if (!image->sprite().empty()) {
                q.texture = UiQuad::Texture::Sprite;
                q.sprite = image->sprite();
            }
            list.quads.push_back(std::move(q));
        }
        const Label* label = e.object->find<Label>();
        if (!label || !label->live() || label->text().empty()) continue;
        Font* f = font();
        if (!f) continue;
        const int px =
            std::clamp(static_cast<int>(std::lround(label->fontSize() * e.scale)), 1, 1024);
        TextLayout text = layoutText(*f, label->text(), px, e.rect, label->alignment(),
                                     label->wrap(), label->colour());
        complete = complete && text.complete;
        list.quads.insert(list.quads.end(), text.quads.begin(), text.quads.end());
    }
    return complete;
}

bool pressButton(Engine& engine, SceneObject& buttonObject) {
    auto* ui = engine.scene().system<UiSystem>();
    auto* input = engine.findService<Input>();
    if (!ui || !input || !buttonObject.find<Button>()) return false;
    ui->layout(input->screenWidth(), input->screenHeight());
    const auto rect = ui->rectOf(buttonObject);
    if (!rect) return false;
    input->injectTouch(kPressTouchId, TouchPhase::Began, rect->centre());
    input->injectTouch(kPressTouchId, TouchPhase::Ended, rect->centre());
    return true;
}

}  // namespace engine
