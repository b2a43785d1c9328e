#include "app/frame_drawing.h"

#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "kits/minimap/minimap.h"

namespace app {

// The UI system is not in the engine yet; until it is, no UI is drawn.
engine::UiDrawList buildUi(engine::Engine& engine, int width, int height) {
    auto* ui = engine.scene().system<engine::UiSystem>();
    return ui ? ui->buildDrawList(width, height) : engine::UiDrawList{};
}

namespace {

// Full-screen quads for every live player with a picture, uploaded under "video/<object>":
// those drawn over the interface, or those under it.
void addVideos(engine::Engine& engine, engine::Renderer& renderer, int width, int height,
               bool overInterface, engine::UiDrawList& out) {
    const auto* videos = engine.scene().system<engine::VideoSystem>();
    if (!videos) return;
    for (engine::VideoPlayer* p : videos->players()) {
        if (!p->live() || p->frame().empty() || p->overInterface != overInterface) continue;
        const std::string name = "video/" + p->object().name();
        renderer.setImage(name, p->frameWidth(), p->frameHeight(), p->frame().data());
        const float scale =
            std::min(static_cast<float>(width) / static_cast<float>(p->frameWidth()),
                     static_cast<float>(height) / static_cast<float>(p->frameHeight()));
        const engine::Vec2 size{static_cast<float>(p->frameWidth()) * scale,
                                static_cast<float>(p->frameHeight()) * scale};
        const engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
        const engine::Vec2 min = (screen - size) * 0.5F;
        out.quads.push_back(
            {{0.0F, 0.0F}, {width, height}, {0, 0}, {1, 1}, engine::Colour{0, 0, 0, 1}});
        out.quads.push_back({min,
                             min + size,
                             {0, 0},
                             {1, 1},
                             engine::Colour{1.0F},
                             engine::UiQuad::Texture::Sprite,
                             name});
    }
}

// Minimaps with a map sprite show the settled world seen from above: one picture of all of it,
// drawn again only when the settled world changes; each minimap shows its part of it.
void drawMaps(engine::Engine& engine, engine::Renderer& renderer) {
    constexpr int kMapSize = 1024;
    const engine::Bounds world = renderer.settledBounds();
    const engine::Vec3 size = world.size();
    const float halfExtent = std::max(size.x, size.z) * 0.5F;
    if (halfExtent <= 0.0F) return;  // nothing has settled yet
    const engine::Vec3 centre = world.centre();
    for (kits::Minimap* map : engine.scene().liveScripts<kits::Minimap>()) {
        if (map->mapSprite.empty()) continue;
        if (renderer.topDownStale(map->mapSprite, centre, halfExtent, kMapSize)) {
            renderer.drawTopDown(map->mapSprite, centre, halfExtent, kMapSize,
                                 engine::Renderer::TopDownContent::SettledOnly);
        }
        map->showMapArea(centre, halfExtent);
    }
}

}  // namespace

void drawFrame(engine::Engine& engine, engine::Renderer& renderer, int width, int height) {
    renderer.drawScene(width, height);
    drawMaps(engine, renderer);
    engine::UiDrawList videos;
    addVideos(engine, renderer, width, height, false, videos);
    renderer.drawUi(videos, width, height);
    renderer.drawUi(buildUi(engine, width, height), width, height);
    engine::UiDrawList covering;
    addVideos(engine, renderer, width, height, true, covering);
    if (!covering.quads.empty()) renderer.drawUi(covering, width, height);
}

}  // namespace app
