#pragma once
// One frame on screen: the scene from the drawing camera, a playing video over it (letterboxed,
// as a full-screen clip), then the UI on top, and last a video that covers the interface too.
#include "engine/ui/draw_list.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace app {

// The UI module's draw list for a screen of `width` x `height` pixels.
engine::UiDrawList buildUi(engine::Engine& engine, int width, int height);
void drawFrame(engine::Engine& engine, engine::Renderer& renderer, int width, int height);

}  // namespace app
