// Textured materials: the lit shader multiplies the colour by a mipmapped texture mapped from the
// world position, repeated as often as the material's tiling asks, and a texture loaded in the
// middle of a frame leaves the shadow map where the shader looks for it. The mip chain is made
// on the CPU and matches the one the driver would make.
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/render/mip_levels.h"
#include "tests/render/gl_fixture.h"

using engine::Colour;
using engine::Vec3;
using rendertest::GlScene;
using rendertest::Rgb;

namespace {

std::shared_ptr<engine::Material> textured(const char* texture, float tiling) {
    auto m = std::make_shared<engine::Material>("textured");
    m->setColour("colour", Colour{1.0F});
    m->setTexture("texture", texture);
    m->setFloat("tiling", tiling);
    return m;
}

class Textures : public GlScene {
  protected:
    // The mean luma step between neighbouring pixels along the middle row of the frame.
    double rowGrain() const {
        const int y = kHeight / 2, x0 = kWidth / 4, x1 = kWidth * 3 / 4;
        double steps = 0.0;
        for (int x = x0 + 1; x < x1; ++x) steps += std::abs(at(x, y).luma() - at(x - 1, y).luma());
        return steps / (x1 - x0 - 1);
    }
};

TEST_F(Textures, ATextureLoadedMidFrameLeavesTheShadowsAsTheyWere) {
    // Both textures are first needed while the lit pass runs, after the shadow map is bound.
    addMesh("ground", "plane", Vec3{0.0F}, Colour{1.0F}).setMaterial(textured("grass", 2.0F));
    addMesh("crate", "box", Vec3{0.0F, 1.0F, 0.0F}, Colour{1.0F})
        .setMaterial(textured("wood", 1.0F));
    eng.scene().findByPath("crate")->transform().setLocalScale(Vec3{2.0F});
    engine::Light& sun = addSun(Vec3{50.0F, 30.0F, 0.0F});
    // From high above, where the ground on either side of the crate shows.
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 12.0F, -2.0F}, Vec3{0.0F});
    // Where the shadow of the crate's top lands, a little further out, clear of the crate.
    const Vec3 light = sun.direction();
    const Vec3 along = glm::normalize(Vec3{light.x, 0.0F, light.z});
    const Vec3 shadowSpot = Vec3{0.0F, 2.0F, 0.0F} + light * (2.0F / -light.y) + along * 0.5F;
    const Vec3 sunSpot = -along * 3.0F;

    draw();
    const Rgb firstShadow = atWorld(cam, shadowSpot), firstSun = atWorld(cam, sunSpot);
    draw();
    const Rgb shadow = atWorld(cam, shadowSpot);
    EXPECT_LT(shadow.luma() * 10, atWorld(cam, sunSpot).luma() * 8) << "no shadow at all";
    EXPECT_NEAR(firstShadow.luma(), shadow.luma(), 3) << "the first frame's shadow differs";
    EXPECT_NEAR(firstSun.luma(), atWorld(cam, sunSpot).luma(), 3);
}

TEST_F(Textures, TheTextureGivesAFlatFaceGrainAndTheTilingSetsItsScale) {
    auto& ground = addMesh("ground", "plane", Vec3{0.0F}, Colour{1.0F});
    ground.object().transform().setLocalScale(Vec3{4.0F, 1.0F, 4.0F});
    addSun(Vec3{60.0F, 0.0F, 0.0F}).shadows = false;
    addCamera("camera", Vec3{0.0F, 3.0F, 0.0F}, Vec3{0.0F, 0.0F, 0.01F});
    draw();
    const double flat = rowGrain();
    ground.setMaterial(textured("dirt", 4.0F));
    draw();
    const double coarse = rowGrain();
    ground.setMaterial(textured("dirt", 0.5F));
    draw();
    const double fine = rowGrain();
    // Hundreds of repeats under each few pixels: the mipmaps blur them to the texture's mean,
    // where sampling the full picture would pick a random texel for every pixel.
    ground.setMaterial(textured("dirt", 0.01F));
    draw();
    const double blurred = rowGrain();
    EXPECT_LT(flat, 0.5) << "an untextured face is one colour";
    EXPECT_GT(coarse, flat + 0.5) << "the texture adds no grain";
    EXPECT_GT(fine, coarse) << "the tiling does not change the texture's scale";
    EXPECT_LT(blurred, 3.0) << "the far repeats are not filtered";
}

struct MipCase {
    const char* name;
    int width, height, channels;
    std::vector<std::uint8_t> pixels;
    std::vector<std::pair<int, int>> sizes;  // levels 1, 2, ...
    std::vector<std::uint8_t> level1;
};

TEST(MipLevels, HalveDownToOneTexelEachTheBilinearMeanOfWhatItCovers) {
    const std::vector<MipCase> cases = {
        {"grey 4 x 2: each row's pair, then the two rows, rounded half up",
         4,
         2,
         1,
         {0, 100, 200, 255,  //
          40, 60, 0, 1},
         {{2, 1}, {1, 1}},
         {50, 115}},
        {"a half rounds up", 2, 2, 1, {0, 1, 0, 0}, {{1, 1}}, {1}},
        {"colour 2 x 2: each channel on its own, alpha not weighting the colour",
         2,
         2,
         4,
         {255, 0, 0, 0, 0, 255, 0, 255,  //
          255, 0, 0, 255, 0, 255, 0, 255},
         {{1, 1}},
         {128, 128, 0, 192}},
        {"a one texel wide strip stays one texel wide",
         1,
         4,
         1,
         {10, 20, 30, 40},
         {{1, 2}, {1, 1}},
         {15, 35}},
        {"an odd size takes its last column twice", 3, 1, 1, {0, 10, 90}, {{1, 1}}, {5}},
        {"one texel has no smaller levels", 1, 1, 1, {7}, {}, {}},
    };
    for (const MipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto levels = engine::mipLevels(c.pixels.data(), c.width, c.height, c.channels);
        ASSERT_EQ(levels.size(), c.sizes.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << "level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << "level " << i + 1;
            EXPECT_EQ(levels[i].pixels.size(),
                      static_cast<size_t>(levels[i].width * levels[i].height * c.channels));
        }
        if (!levels.empty()) {
            EXPECT_EQ(levels[0].pixels, c.level1);
        }
    }
}

class MipChain : public GlScene {
  protected:
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
    };
    // Every level the bound texture holds, as GL reads them back.
    static std::vector<Level> boundLevels(bool rgba) {
        std::vector<Level> out;
        for (int level = 0;; ++level) {
            Level l;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
            if (l.width == 0 || l.height == 0) break;
            l.pixels.resize(static_cast<size_t>(l.width) * static_cast<size_t>(l.height) *
                            (rgba ? 4U : 1U));
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, level, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                          l.pixels.data());
            out.push_back(std::move(l));
        }
        return out;
    }
};

// The chain made on the CPU is the one the driver would make (on Mesa's software renderer texel
// for texel; other drivers may round a little otherwise): a missing level would leave the texture
// incomplete and the surface black, and a plain rounded mean drifts darker level by level.
TEST_F(MipChain, IsTheChainTheDriverMakes) {
    std::mt19937 random(7);
    for (const bool rgba : {false, true}) {
        const int channels = rgba ? 4 : 1;
        for (const auto& [w, h] : {std::pair{128, 128}, std::pair{64, 16}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + (rgba ? " RGBA" : " R8"));
            std::vector<std::uint8_t> picture(static_cast<size_t>(w * h * channels));
            for (auto& p : picture) p = static_cast<std::uint8_t>(random() & 0xFF);
            const auto format =
                rgba ? engine::GlTexture::Format::Rgba8 : engine::GlTexture::Format::R8;
            engine::GlTexture ours(w, h, format, picture.data(),
                                   engine::GlTexture::Filtering::Mipmapped);
            ours.bind(0);
            const auto made = boundLevels(rgba);

            GLuint theirs = 0;
            glGenTextures(1, &theirs);
            glBindTexture(GL_TEXTURE_2D, theirs);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, w, h, 0,
                         rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, picture.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            const auto generated = boundLevels(rgba);
            glDeleteTextures(1, &theirs);

            ASSERT_EQ(made.size(), generated.size());
            for (size_t level = 0; level < made.size(); ++level) {
                SCOPED_TRACE("level " + std::to_string(level));
                ASSERT_EQ(made[level].width, generated[level].width);
                ASSERT_EQ(made[level].height, generated[level].height);
                int farthest = 0;
                for (size_t i = 0; i < made[level].pixels.size(); ++i) {
                    farthest = std::max(
                        farthest, std::abs(made[level].pixels[i] - generated[level].pixels[i]));
                }
                EXPECT_LE(farthest, 1);
            }
        }
    }
}

}  // namespace
