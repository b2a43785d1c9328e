// Where a world box lands in a square map seen through an orthographic view-projection: the
// texels a caster drawn there can touch, with one to spare, clamped to the map.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/texel_rect.h"

using engine::Bounds;
using engine::TexelRect;
using engine::Vec3;

namespace {

struct Case {
    const char* what;
    Bounds box;
    TexelRect expected;
};

TEST(TexelsUnder, ABoxCoversItsTexelsAndOneMoreEachSide) {
    // Looking straight down the z axis at x and y from -10 to 10 m: 100 texels, 0.2 m each.
    const engine::Mat4 viewProj =
        glm::orthoLH_NO(-10.0F, 10.0F, -10.0F, 10.0F, 0.1F, 50.0F) *
        glm::lookAtLH(Vec3{0.0F, 0.0F, -20.0F}, Vec3{0.0F}, Vec3{0.0F, 1.0F, 0.0F});
    const Case cases[] = {
        {"centred metre", {{-0.5F, -0.5F, 0.0F}, {0.5F, 0.5F, 1.0F}}, {46, 46, 54, 54}},
        {"inside texels", {{0.1F, 0.1F, 0.0F}, {0.3F, 0.3F, 1.0F}}, {49, 49, 53, 53}},
        {"over the edge", {{8.0F, -12.0F, 0.0F}, {12.0F, -9.0F, 1.0F}}, {89, 0, 100, 6}},
        {"beside the map", {{11.0F, 0.0F, 0.0F}, {12.0F, 1.0F, 1.0F}}, {}},
    };
    for (const Case& c : cases) {
        const TexelRect r = engine::texelsUnder(c.box, viewProj, 100);
        EXPECT_EQ(r.x0, c.expected.x0) << c.what;
        EXPECT_EQ(r.y0, c.expected.y0) << c.what;
        EXPECT_EQ(r.x1, c.expected.x1) << c.what;
        EXPECT_EQ(r.y1, c.expected.y1) << c.what;
    }
}

}  // namespace
