// Effect files: what each key reads as, and which values are refused with the key named.
#include <gtest/gtest.h>

#include <string>

#include "engine/fx/effect.h"

namespace {

TEST(EffectFile, ReadsEveryKey) {
    std::string error;
    // Ranges come in both forms here: the pair [0.2, 0.4] gives lifetime its min and max, while
    // the single number 5 fills both ends of speed.
    const auto e = engine::parseEffect(
        R"({"burst": 7, "rate": 3, "duration": 2, "lifetime": [0.2, 0.4], "speed": 5,
            "direction": [0, 0, 2], "spread": 30, "radius": 0.1, "size": [0.05, 0.1],
            "endSize": 0.3, "gravity": -1, "drag": 2, "colour": [1, 0.5, 0],
            "endColour": [0, 0, 0, 0.5], "additive": true})",
        error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->burst, 7);
    EXPECT_FLOAT_EQ(e->rate, 3.0F);
    EXPECT_FLOAT_EQ(e->duration, 2.0F);
    EXPECT_FLOAT_EQ(e->lifetime.min, 0.2F);
    EXPECT_FLOAT_EQ(e->lifetime.max, 0.4F);
    EXPECT_FLOAT_EQ(e->speed.min, 5.0F);
    EXPECT_FLOAT_EQ(e->speed.max, 5.0F);
    EXPECT_FLOAT_EQ(e->direction.z, 1.0F) << "made a unit vector";
    EXPECT_FLOAT_EQ(e->spread, 30.0F);
    EXPECT_FLOAT_EQ(e->radius, 0.1F);
    EXPECT_FLOAT_EQ(e->size.max, 0.1F);
    EXPECT_FLOAT_EQ(e->endSize, 0.3F);
    EXPECT_FLOAT_EQ(e->gravity, -1.0F) << "smoke may rise";
    EXPECT_FLOAT_EQ(e->drag, 2.0F);
    EXPECT_FLOAT_EQ(e->colour.g, 0.5F);
    EXPECT_FLOAT_EQ(e->colour.a, 1.0F) << "three numbers are an opaque colour";
    EXPECT_FLOAT_EQ(e->endColour.a, 0.5F);
    EXPECT_TRUE(e->additive);
}

struct BadCase {
    const char* json;
    const char* named;  // what the error must mention
};

// Adds nothing of its own; it only carries the parameter to the test.
class BadEffect : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadEffect, IsRefusedNamingTheKey) {
    // A refusal has two halves: no effect comes back, and the message contains the text that leads
    // to the bad key.
    std::string error;
    EXPECT_FALSE(engine::parseEffect(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// The first two cases fail as a whole: an array is valid JSON but no object, and a lone brace does
// not parse, yet both get the same message. The others are objects with a single bad entry, such
// as a fractional burst, a range whose min exceeds its max, a direction with no length to make a
// unit vector from, or a colour with neither three nor four numbers. The last shows that 1 does
// not pass for true.
INSTANTIATE_TEST_SUITE_P(
    Values, BadEffect,
    ::testing::Values(BadCase{"[1, 2]", "not a JSON object"}, BadCase{"{", "not a JSON object"},
                      BadCase{R"({"count": 3})", "unknown key \"count\""},
                      BadCase{R"({"burst": -1})", "burst"}, BadCase{R"({"burst": 2.5})", "burst"},
                      BadCase{R"({"lifetime": 0})", "lifetime"},
                      BadCase{R"({"lifetime": [0.5, 0.2]})", "lifetime"},
                      BadCase{R"({"speed": [1, 2, 3]})", "speed"},
                      BadCase{R"({"direction": [0, 0, 0]})", "direction"},
                      BadCase{R"({"colour": [1, 1]})", "colour"},
                      BadCase{R"({"drag": -2})", "drag"}, BadCase{R"({"rate": "lots"})", "rate"},
                      BadCase{R"({"additive": 1})", "additive"}));

}  // namespace
