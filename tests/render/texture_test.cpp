// Textured materials: the lit shader multiplies the colour by a mipmapped texture mapped from the
// world position, repeated as often as the material's tiling asks, and a texture loaded in the
// middle of a frame leaves the shadow map where the shader looks for it.
#include <cmath>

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

}  // namespace
