#include "app/frame_drawing.h"

#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/map_view_drawing.h"
#include "engine/render/map_views.h"
#include "engine/render/renderer.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"

namespace app {

// An engine without the UI module (a bare test engine) has no UI to draw.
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

}  // namespace

void drawFrame(engine::Engine& engine, engine::Renderer& renderer, int width, int height) {
    renderer.drawScene(width, height);
    if (const auto* maps = engine.scene().system<engine::MapViews>())
        engine::drawMapViews(renderer, *maps);
    engine::UiDrawList videos;
    addVideos(engine, renderer, width, height, false, videos);
    renderer.drawUi(videos, width, height);
    renderer.drawUi(buildUi(engine, width, height), width, height);
    engine::UiDrawList covering;
    addVideos(engine, renderer, width, height, true, covering);
    if (!covering.quads.empty()) renderer.drawUi(covering, width, height);
}

}  // namespace app
