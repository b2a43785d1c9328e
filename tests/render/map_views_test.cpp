// The map views scripts ask for: drawn into their sprites once the world has settled, each
// request told the area its picture covers; a request whose owner is off is passed over.
#include "engine/render/map_views.h"
#include "engine/render/map_view_drawing.h"
#include "engine/render/render_world.h"
#include "tests/render/gl_fixture.h"

using engine::Colour;
using engine::Vec3;
using rendertest::Rgb;

namespace {

const Colour kRed{0.9F, 0.1F, 0.1F, 1.0F};
const Colour kGrass{0.55F, 0.75F, 0.35F, 1.0F};

class MapViewDrawing : public rendertest::GlScene {
  protected:
    void settle() {
        for (int i = 0; i <= engine::RenderWorld::kSettleFrames; ++i) {
            eng.runFrame(1.0F / 60.0F);
            draw();
        }
    }
    // The sprite drawn over the whole target.
    void showSprite(const std::string& sprite) {
        engine::UiDrawList list;
        list.quads.push_back({{0.0F, 0.0F},
                              {static_cast<float>(kWidth), static_cast<float>(kHeight)},
                              {0, 0},
                              {1, 1},
                              Colour{1.0F},
                              engine::UiQuad::Texture::Sprite,
                              sprite});
        target->bind();
        renderer->drawUi(list, kWidth, kHeight);
        pixels = target->readPixels();
    }
};

TEST_F(MapViewDrawing, DrawsEachLiveRequestAndTellsItTheArea) {
    addMesh("ground", "plane", Vec3{0.0F}, kGrass);  // 10 x 10 m around the origin
    engine::MeshRenderer& crate = addMesh("crate", "box", Vec3{3.0F, 0.5F, 0.0F}, kRed);
    engine::MeshRenderer& off = addMesh("off", "box", Vec3{-3.0F, 0.5F, 3.0F}, kRed);
    addSun(Vec3{90.0F, 0.0F, 0.0F});
    addCamera("camera", Vec3{0.0F, 4.0F, -7.0F}, Vec3{0.0F});
    auto& views = *eng.scene().system<engine::MapViews>();

    struct Told {
        int times = 0;
        Vec3 centre{-1.0F};
        float halfExtent = 0.0F;
    } told, toldOff;
    views.request({&crate, "map", [&](const Vec3& c, float h) {
                       ++told.times;
                       told.centre = c;
                       told.halfExtent = h;
                   }});
    views.request({&off, "other", [&](const Vec3&, float) { ++toldOff.times; }});
    off.setEnabled(false);

    engine::drawMapViews(*renderer, views);
    EXPECT_EQ(told.times, 0) << "nothing has settled before the first drawings";
    settle();
    engine::drawMapViews(*renderer, views);
    ASSERT_EQ(told.times, 1);
    EXPECT_NEAR(told.halfExtent, 5.0F, 1e-3F) << "the ground's half width";
    EXPECT_NEAR(told.centre.x, 0.0F, 1e-3F);
    EXPECT_NEAR(told.centre.z, 0.0F, 1e-3F);
    EXPECT_EQ(toldOff.times, 0) << "its owner is off";
    EXPECT_TRUE(renderer->topDownStale("other", told.centre, 5.0F, 1024)) << "never drawn";

    // The crate, 3 m east of the centre of 10 m, lies at 80% across the picture.
    showSprite("map");
    EXPECT_TRUE(at(kWidth * 8 / 10, kHeight / 2).r > at(kWidth * 8 / 10, kHeight / 2).g + 40);
    EXPECT_FALSE(at(kWidth * 2 / 10, kHeight / 2).r > at(kWidth * 2 / 10, kHeight / 2).g + 40)
        << "nothing red in the west";

    views.withdraw(crate);
    engine::drawMapViews(*renderer, views);
    EXPECT_EQ(told.times, 1) << "a withdrawn request is not told again";
}

}  // namespace
