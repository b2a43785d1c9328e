#pragma once
// The scene's user interface: each frame, at the Input stage (after the input queue is applied),
// it lays out every active canvas for the current screen and routes touches; afterwards the
// renderer asks it for the frame's draw list.
//
// Drawing order: canvases by ascending sort order (scene order among equals); inside a canvas,
// parents before children and earlier siblings before later ones; an object's image before its
// label. Hit testing walks that order backwards: the first object under the finger that has a
// live touch receiver (a button, a kit's joystick or drag pad) or a live image that blocks
// touches decides. A receiver there that accepts the touch owns it until it ends; otherwise
// the touch belongs to nobody, and touchBeganOnUi() tells a camera pad not to take it.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/input/touch.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/shaped_text_cache.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class Button;
class ButtonLook;
class Font;
class Image;
class Input;
class Label;
class SceneObject;
class TouchReceiver;
class UiRect;

class UiSystem : public SceneSystem {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void frameStage(FrameStage stage, const FrameTime& time) override;
    void sceneUnloading() override;

    // Lays out every active canvas for a screen of this size. The element list is rebuilt only
    // when the scene's structure, the set of canvases or the screen changed; otherwise only the
    // rectangles whose inputs changed (their rect's values, their object's scale, their
    // parent's rectangle) are placed again.
    void layout(int screenWidth, int screenHeight);
    // Canvases join while live, in any order; the layout orders them.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // How often the element list was rebuilt (for tests of what a layout pass touches).
    std::uint64_t rebuildCount() const { return rebuilds_; }
    // An object's rectangle in the latest layout; nullopt when it is not on an active canvas.
    std::optional<ScreenRect> rectOf(const SceneObject& object) const;
    // The topmost object under `point` that takes or blocks touches, or nullptr.
    SceneObject* hitTest(Vec2 point) const;
    // Every object of the latest layout with its rectangle, in drawing order (what is on screen).
    struct LaidOut {
        SceneObject* object;
        ScreenRect rect;
    };
    std::vector<LaidOut> laidOut() const;

    // The receiver component that owns a touch, or nullptr.
    Component* touchOwner(int touchId) const;
    // Whether the touch began over a UI object that takes or blocks touches.
    bool touchBeganOnUi(int touchId) const;

    // Lays out for this screen and lists the quads to draw, back to front.
    UiDrawList buildDrawList(int screenWidth, int screenHeight);
    // fonts/ui.ttf of the assets folder, else DejaVu Sans, loaded on first use; nullptr (after
    // one error line) when it cannot be read.
    Font* font();
    const ShapedTextCache& shapedText() const { return shapedText_; }

  private:
    struct Element {
        SceneObject* object;
        ScreenRect rect;
        float scale;
        // Queries between layouts (after the frame's destroyed objects are gone) skip what it
        // no longer holds.
        std::weak_ptr<const SceneObject> alive;
        int parent = -1;  // index of the parent element; -1 for a canvas
        UiRect* uiRect = nullptr;
        const Image* image = nullptr;
        const Label* label = nullptr;
        const ButtonLook* look = nullptr;  // with the button whose state it shows
        const Button* button = nullptr;
        std::uint64_t placedVersion = 0;  // the UiRect's version when last placed
        Vec2 placedScale{1.0F};           // the object's local scale when last placed
        bool moved = false;               // placed anew in this pass
    };
    struct Root {
        Canvas* canvas;
        int sortOrder;
        float scale;
        bool safeArea;
    };
    struct TouchState {
        std::weak_ptr<SceneObject> object;
        Component* owner = nullptr;
        TouchReceiver* receiver = nullptr;
        bool onUi = false;
    };

    bool needsRebuild(int screenWidth, int screenHeight) const;
    // The screen less the input's safe insets (the whole screen without input).
    ScreenRect safeRect(int screenWidth, int screenHeight) const;
    // Rebuilds the element list when the scene changed since it was built.
    void refreshIfStale() const;
    void rebuild(int screenWidth, int screenHeight);
    void layoutTree(SceneObject& object, int parent, float scale);
    void placeChanged();
    void place(Element& e, const ScreenRect& parentRect);
    void routeTouches(const Input& input);
    void offerTouch(const Touch& touch, TouchState& state);
    // The owner, while it still exists and is live.
    bool ownerAlive(const TouchState& state) const;
    bool appendQuads(UiDrawList& list);
    void appendImage(const Element& e, UiDrawList& list) const;

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    bool canvasesChanged_ = true;
    std::vector<Root> roots_;  // the canvases of the current element list, in drawing order
    std::uint64_t builtVersion_ = 0;
    int builtWidth_ = -1;
    int builtHeight_ = -1;
    ScreenRect builtSafe_;
    std::uint64_t rebuilds_ = 0;
    std::vector<Element> elements_;
    std::unordered_map<const SceneObject*, size_t> elementIndex_;
    std::unordered_map<int, TouchState> touches_;
    std::unique_ptr<Font> font_;
    bool fontFailed_ = false;
    ShapedTextCache shapedText_;
};

// Clicks a button (or any control that takes touches: a switch, a slider, a kit's control
// button) as a finger would: queues a touch that begins and ends at the centre of the object's
// rectangle, so hit testing decides (a hidden or covered button is not pressed). The touch
// begins at the next frame's input stage and ends at the one after, when the operation runs: it
// takes effect within two frames. False when the object takes no touches or is not on an
// active canvas.
bool pressButton(Engine& engine, SceneObject& buttonObject);

}  // namespace engine
