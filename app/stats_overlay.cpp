/*
 * Puts a translucent box with the recent frame figures and the process's resident memory over a
 * frame that is already drawn. The string is kept between calls and rebuilt only once it is
 * kRefresh old, while layout and box are worked out again on each shown draw. A resized window
 * therefore gets the right text size at once, though the numbers may lag by half a second.
 */
#include "app/stats_overlay.h"

#include <algorithm>
#include <cstdio>

#include "app/frame_stats.h"
#include "app/process_memory.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {
// The text changes twice a second: readable, and memory is read from the system that seldom.
constexpr std::chrono::milliseconds kRefresh{500};
}  // namespace

void StatsOverlay::draw(engine::Engine& engine, engine::Renderer& renderer, const FrameStats& stats,
                        int width, int height) {
    if (!shown_ || width <= 0 || height <= 0) return;
    auto* ui = engine.scene().system<engine::UiSystem>();
    engine::Font* font = ui ? ui->font() : nullptr;
    if (!font) return;
    const auto now = std::chrono::steady_clock::now();
    // Empty text makes the very first shown draw fill it without waiting for the interval.
    if (text_.empty() || now - refreshed_ >= kRefresh) {
        refreshed_ = now;
        char memory[48];
        std::snprintf(memory, sizeof memory, " | %.0f MB",
                      static_cast<double>(processMemory().residentBytes) / (1024.0 * 1024.0));
        text_ = stats.recentText() + memory;
    }
    // A fortieth of the window's height, but at least 14: 1080 gives 27, while 480 would give 12
    // and gets 14.
    const int px = std::max(14, height / 40);
    const auto size = static_cast<float>(px);
    const float pad = size * 0.4F;
    const engine::ScreenRect box{engine::Vec2{pad}, engine::Vec2{size * 24.0F, pad * 2 + size}};
    engine::TextLayout text =
        engine::layoutText(*font, text_, px, {box.min + pad, box.max - pad},
                           engine::TextAlignment{}, false, engine::Colour{1.0F});
    engine::UiDrawList list;
    list.quads.push_back({box.min, box.max, {0, 0}, {1, 1}, engine::Colour{0, 0, 0, 0.6F}});
    list.quads.insert(list.quads.end(), text.quads.begin(), text.quads.end());
    list.font = &font->atlas();
    renderer.drawUi(list, width, height);
}

}  // namespace app
