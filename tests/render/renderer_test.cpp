#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "tests/render/gl_fixture.h"

using engine::Colour;
using engine::Vec3;
using rendertest::GlScene;
using rendertest::Rgb;

namespace {

const Colour kRed{0.9F, 0.1F, 0.1F, 1.0F};
const Colour kBlue{0.1F, 0.2F, 0.9F, 1.0F};
const Colour kGreen{0.1F, 0.9F, 0.1F, 1.0F};

bool reddish(Rgb c) {
    return c.r > c.g + 40 && c.r > c.b + 40;
}
bool bluish(Rgb c) {
    return c.b > c.r + 40 && c.b > c.g + 20;
}
bool greenish(Rgb c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}

// A one-line label as the UI would hand it over: a dark panel and baked DejaVu glyphs.
struct Label {
    engine::FontAtlas atlas;
    engine::UiDrawList list;
    engine::Vec2 min, max;  // the text's box
};

Label makeLabel(const char* text, engine::Vec2 origin) {
    Label label;
    std::ifstream in(BB_FONT_FILE, std::ios::binary);
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    EXPECT_FALSE(font.empty()) << BB_FONT_FILE;
    label.atlas.width = 256;
    label.atlas.height = 128;
    label.atlas.alpha.resize(256 * 128);
    label.atlas.version = 1;
    std::vector<stbtt_bakedchar> chars(96);
    stbtt_BakeFontBitmap(font.data(), 0, 28.0F, label.atlas.alpha.data(), 256, 128, 32, 96,
                         chars.data());
    float x = origin.x, y = origin.y + 28.0F;
    label.min = origin;
    label.list.quads.push_back({origin - engine::Vec2{6.0F},
                                origin + engine::Vec2{150.0F, 40.0F},
                                {0, 0},
                                {1, 1},
                                Colour{0.05F, 0.05F, 0.1F, 0.85F}});
    for (const char* p = text; *p; ++p) {
        stbtt_aligned_quad q;
        stbtt_GetBakedQuad(chars.data(), 256, 128, *p - 32, &x, &y, &q, 1);
        engine::UiQuad glyph;
        glyph.min = {q.x0, q.y0};
        glyph.max = {q.x1, q.y1};
        glyph.uvMin = {q.s0, q.t0};
        glyph.uvMax = {q.s1, q.t1};
        glyph.colour = Colour{1.0F};
        glyph.texture = engine::UiQuad::Texture::Font;
        label.list.quads.push_back(glyph);
    }
    label.max = {x, origin.y + 34.0F};
    label.list.font = &label.atlas;
    return label;
}

// Counts pixels in a box that are near white.
int whitePixels(const std::vector<std::uint8_t>& px, int width, engine::Vec2 min,
                engine::Vec2 max) {
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y) {
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
            const auto* p =
                &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    4];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
        }
    }
    return n;
}

TEST_F(GlScene, LitShadowedSceneWithALabel) {
    addMesh("ground", "plane", Vec3{0.0F}, Colour{0.55F, 0.75F, 0.35F, 1.0F});
    addMesh("crate", "box", Vec3{0.0F, 1.0F, 0.0F}, kRed)
        .object()
        .transform()
        .setLocalScale(Vec3{2.0F});
    engine::Light& sun = addSun(Vec3{50.0F, 30.0F, 0.0F});  // from above, behind-left
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 6.0F, -9.0F}, Vec3{0.0F, 0.5F, 0.0F});
    Label label = makeLabel("Barn 7", {20.0F, 20.0F});

    draw(&label.list);
    const auto frame = pixels;

    // Not black: the sky and the ground fill the frame.
    long sum = 0;
    for (size_t i = 0; i < frame.size(); i += 4) sum += frame[i] + frame[i + 1] + frame[i + 2];
    EXPECT_GT(sum / static_cast<long>(frame.size() / 4 * 3), 60) << "the frame is (nearly) black";

    // Lit: the sun brightens the crate's top beyond what the sky light alone gives.
    const Rgb litTop = atWorld(cam, Vec3{0.0F, 2.0F, 0.3F});
    EXPECT_TRUE(reddish(litTop));
    // Shadowed: the ground just past the crate, away from the sun, is darker than open ground.
    const Vec3 away = sun.direction();
    const Vec3 shadowSpot =
        Vec3{away.x, 0.0F, away.z} * (1.6F / glm::length(Vec3{away.x, 0.0F, away.z}));
    const Rgb inShadow = atWorld(cam, shadowSpot);
    const Rgb inSun = atWorld(cam, Vec3{-shadowSpot.x, 0.0F, -shadowSpot.z} * 2.0F);
    EXPECT_LT(inShadow.luma() * 10, inSun.luma() * 8)
        << "shadow " << inShadow.luma() << " vs sun " << inSun.luma();
    // The label: white glyph pixels where its text is.
    const int labelWhite = whitePixels(frame, kWidth, label.min, label.max);
    EXPECT_GT(labelWhite, 40) << "no label text";

    // The same scene without the sun: the top loses its light.
    sun.setEnabled(false);
    draw(&label.list);
    const Rgb unlitTop = atWorld(cam, Vec3{0.0F, 2.0F, 0.3F});
    EXPECT_GT(litTop.luma(), unlitTop.luma() + 30) << "the sun does not light the scene";

    // And without the UI the label's pixels are gone.
    sun.setEnabled(true);
    draw();
    EXPECT_LT(whitePixels(pixels, kWidth, label.min, label.max), labelWhite / 4);
}

TEST_F(GlScene, HighestPriorityEnabledCameraDraws) {
    addMesh("red", "box", Vec3{-20.0F, 0.0F, 0.0F}, kRed);
    addMesh("blue", "box", Vec3{20.0F, 0.0F, 0.0F}, kBlue);
    addSun(Vec3{50.0F, 30.0F, 0.0F});
    engine::Camera& low = addCamera("low", Vec3{-20.0F, 0.0F, -3.0F}, Vec3{-20.0F, 0.0F, 0.0F}, 1);
    engine::Camera& high = addCamera("high", Vec3{20.0F, 0.0F, -3.0F}, Vec3{20.0F, 0.0F, 0.0F}, 5);

    draw();
    EXPECT_TRUE(bluish(centre())) << "the priority 5 camera sees the blue box";
    high.setEnabled(false);
    draw();
    EXPECT_TRUE(reddish(centre())) << "with it disabled, the priority 1 camera draws";
    high.setEnabled(true);
    high.object().setActive(false);
    draw();
    EXPECT_TRUE(reddish(centre())) << "an inactive object's camera does not draw";
    low.setEnabled(false);
    draw();
    EXPECT_EQ(centre().luma(), 0) << "no live camera: nothing is drawn";
    EXPECT_EQ(engine::drawingCamera(eng.scene()), nullptr);
}

TEST_F(GlScene, SecondMaterialDrawsOverTheFirst) {
    engine::MeshRenderer& box = addMesh("box", "box", Vec3{0.0F}, kRed);
    addSun(Vec3{50.0F, 30.0F, 0.0F});
    addCamera("camera", Vec3{1.5F, 1.5F, -3.0F}, Vec3{0.0F});
    draw();
    const Rgb single = centre();
    ASSERT_TRUE(reddish(single));

    auto materials = box.materials();
    materials.push_back(colour(kGreen));
    box.setMaterials(materials);
    draw();
    EXPECT_TRUE(greenish(centre())) << "an opaque second material covers the first";

    // A glow second material tints the object without hiding it.
    auto glow = std::make_shared<engine::Material>("glow", engine::ShaderKind::Glow);
    glow->setColour("_Color", Colour{0.0F, 1.0F, 0.0F, 0.5F});
    glow->setColour("_EmissionColor", Colour{0.0F, 1.0F, 0.0F, 1.0F});
    glow->setFloat("_GlowInner", 1.0F);
    box.setMaterials({box.materials().front(), glow});
    draw();
    const Rgb glowing = centre();
    EXPECT_GT(glowing.g, single.g + 40) << "the glow adds green";
    EXPECT_GT(glowing.r, 40) << "the red box still shows through";

    // Back to one material: back to the plain pixels.
    box.setMaterial(box.materials().front());
    draw();
    EXPECT_EQ(centre().g, single.g);
}

TEST_F(GlScene, EachKindOfShadingDrawsItsOwnWay) {
    // The same box under the same sun, drawn by each kind of shading in turn (each has a
    // program of its own): unlit shows its colour as it is, lit is shaded by the sun, and the
    // lit program drawn after the unlit one is not left with the unlit one's look.
    engine::MeshRenderer& box = addMesh("box", "box", Vec3{0.0F}, kRed);
    addSun(Vec3{50.0F, 30.0F, 0.0F});
    addCamera("camera", Vec3{1.5F, 1.5F, -3.0F}, Vec3{0.0F});
    const Colour plain{0.2F, 0.6F, 0.4F, 1.0F};
    box.setMaterial(colour(plain, engine::ShaderKind::Unlit));
    draw();
    const Rgb unlit = centre();
    EXPECT_NEAR(unlit.r, 51, 3);
    EXPECT_NEAR(unlit.g, 153, 3);
    EXPECT_NEAR(unlit.b, 102, 3);
    box.setMaterial(colour(plain));
    draw();
    const Rgb lit = centre();
    EXPECT_GT(std::abs(lit.r - unlit.r) + std::abs(lit.g - unlit.g) + std::abs(lit.b - unlit.b), 12)
        << "the sun and the sky shade a lit face";
    box.setMaterial(colour(plain, engine::ShaderKind::Unlit));
    draw();
    EXPECT_EQ(centre().g, unlit.g) << "back to the unlit program, back to its pixels";
}

// The shadow map's four texels around a point read in one gather or in four lookups: the same
// picture, soft edge and all.
TEST_F(GlScene, ShadowsReadFourTexelsAtOnceOrOneByOneAlike) {
    addMesh("ground", "plane", Vec3{0.0F}, Colour{0.6F, 0.6F, 0.6F, 1.0F});
    addMesh("post", "box", Vec3{0.3F, 1.0F, 0.2F}, kRed)
        .object()
        .transform()
        .setLocalScale({0.4F, 2.0F, 0.4F});
    addSun(Vec3{40.0F, 30.0F, 0.0F});
    engine::Camera& cam = addCamera("camera", Vec3{-1.0F, 4.0F, -4.0F}, Vec3{1.0F, 0.0F, 1.5F});
    cam.fov = 30.0F;  // the shadow's edge across many pixels
    draw();
    const auto gathered = pixels;
    renderer->sky().shadowGather = false;
    draw();
    int darker = 0, differing = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int lit = (gathered[i] + gathered[i + 1] + gathered[i + 2]) / 3;
        const int one = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
        if (std::abs(lit - one) > 2) ++differing;
        if (lit < 110) ++darker;
    }
    EXPECT_GT(darker, kWidth * kHeight / 50) << "no shadow on the ground to compare";
    EXPECT_LT(differing, kWidth * kHeight / 1000) << "the two readings disagree";
}

TEST_F(GlScene, TopDownViewShowsNorthUpEastRight) {
    addMesh("ground", "plane", Vec3{0.0F}, Colour{0.5F, 0.5F, 0.5F, 1.0F});
    addMesh("east", "box", Vec3{3.0F, 0.5F, 0.0F}, kRed);
    addMesh("north", "box", Vec3{0.0F, 0.5F, 3.0F}, kBlue);
    addSun(Vec3{90.0F, 0.0F, 0.0F});
    renderer->drawTopDown("minimap", Vec3{0.0F}, 5.0F, 100);
    engine::UiDrawList map;
    map.quads.push_back({{0.0F, 0.0F},
                         {200.0F, 200.0F},
                         {0, 0},
                         {1, 1},
                         Colour{1.0F},
                         engine::UiQuad::Texture::Sprite,
                         "minimap"});
    target->bind();
    renderer->drawUi(map, kWidth, kHeight);
    pixels = target->readPixels();
    // The map spans 10 m over 200 pixels: 20 pixels a metre, the centre at (100, 100).
    EXPECT_TRUE(reddish(at(160, 100))) << "east is on the right";
    EXPECT_TRUE(bluish(at(100, 40))) << "north is at the top";
}

// Where the pixels of one kind lie across the frame, as the mean column (-1 when there are
// none).
template <class Kind>
double meanColumn(const std::vector<std::uint8_t>& px, int width, Kind kind) {
    double sum = 0.0;
    long n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (!kind(Rgb{px[i], px[i + 1], px[i + 2]})) continue;
        sum += static_cast<double>((i / 4) % static_cast<size_t>(width));
        ++n;
    }
    return n == 0 ? -1.0 : sum / static_cast<double>(n);
}

// The engine's axes are left-handed: a camera looking along +Z has +X on its right. What lies
// on its right is drawn on the right, what lies above is drawn above, the ground plane seen
// from above shows its face, and a pick through a drawn pixel goes through what is drawn there.
TEST_F(GlScene, LeftHandedAxesDrawRightOnTheRight) {
    addMesh("ground", "plane", Vec3{0.0F}, kGreen);
    addMesh("right", "box", Vec3{3.0F, 0.5F, 4.0F}, kRed);
    addMesh("left", "box", Vec3{-3.0F, 0.5F, 4.0F}, kBlue);
    engine::Light& sun = addSun(Vec3{50.0F, 20.0F, 0.0F});
    engine::Camera& cam = addCamera("camera", Vec3{0.0F, 3.0F, -6.0F}, Vec3{0.0F, 0.0F, 4.0F});
    ASSERT_GT(cam.object().transform().right().x, 0.99F) << "looking along +Z, right is +X";
    draw();

    const double red = meanColumn(pixels, kWidth, reddish);
    const double blue = meanColumn(pixels, kWidth, bluish);
    ASSERT_GE(red, 0.0) << "the box on the right is drawn";
    ASSERT_GE(blue, 0.0) << "the box on the left is drawn";
    EXPECT_GT(red, kWidth / 2.0) << "+X is on the right of the screen";
    EXPECT_LT(blue, kWidth / 2.0) << "-X is on the left of the screen";

    const engine::Vec2 screen{kWidth, kHeight};
    struct Box {
        Vec3 where;
        bool (*kind)(Rgb);
    };
    for (const auto& [where, kind] :
         {Box{{3.0F, 0.5F, 4.0F}, reddish}, Box{{-3.0F, 0.5F, 4.0F}, bluish}}) {
        SCOPED_TRACE(where.x);
        const auto shown = cam.worldToScreen(where, screen);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->x > kWidth / 2.0F, where.x > 0.0F);
        EXPECT_TRUE(kind(at(static_cast<int>(shown->x), static_cast<int>(shown->y))))
            << "the projected point is where the box is drawn";
        // Picking: the ray through that pixel passes through the box's centre.
        const engine::Ray ray = cam.screenRay(*shown, screen);
        const Vec3 toBox = where - ray.origin;
        const Vec3 offRay = toBox - ray.direction * glm::dot(toBox, ray.direction);
        EXPECT_LT(glm::length(offRay), 0.05F);
        EXPECT_GT(glm::dot(toBox, ray.direction), 0.0F) << "the ray goes forwards";
    }
    // Up is up: a point above the boxes is drawn higher on the screen.
    EXPECT_LT(cam.worldToScreen(Vec3{0.0F, 3.0F, 4.0F}, screen)->y,
              cam.worldToScreen(Vec3{0.0F, 0.0F, 4.0F}, screen)->y);
    EXPECT_FALSE(cam.worldToScreen(Vec3{0.0F, 3.0F, -10.0F}, screen).has_value())
        << "behind the camera";
    // The ground faces up, so its face is drawn (not culled) and the sun lights it.
    const Rgb ground = atWorld(cam, Vec3{0.0F, 0.0F, 1.0F});
    EXPECT_TRUE(greenish(ground));
    sun.setEnabled(false);
    draw();
    EXPECT_GT(ground.luma(), atWorld(cam, Vec3{0.0F, 0.0F, 1.0F}).luma() + 20)
        << "the sun lights the face it shines on";
}

}  // namespace
