// The bot's plans are data: a fault in a plan file names its file and JSON path, and the
// shipped plans give every mission exactly one plan, told apart by its instruction.
#include "app/bot/plan.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using nlohmann::json;

// One row: a single step as JSON text and the complete message expected for it. The step is the
// only one in its plan, which is why each message places it at steps/0.
struct BadStep {
    const char* json;
    const char* message;
};

class BadSteps : public ::testing::TestWithParam<BadStep> {};

TEST_P(BadSteps, NameTheirPlace) {
    // Mission and instruction are valid, so only the step can be turned down. json::array is
    // spelled out because plain braces around one JSON value may not make a list of one.
    const json plan = {{"mission", 3},
                       {"instruction", "Go"},
                       {"steps", json::array({json::parse(GetParam().json)})}};
    try {
        // The name is only a label for messages here: the plan is passed in memory and no file is
        // read.
        app::bot::parsePlan(plan, "plan.json");
        // FAIL() records the failure and returns, so the catch below does not take it for a parse
        // error.
        FAIL() << "accepted " << GetParam().json;
    } catch (const std::exception& e) {
        // Compared whole, so the path must be right as well as the wording. It grows with nesting:
        // a condition inside "any" is reported at until/any/0.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSteps,
    ::testing::Values(
        BadStep{R"({"do": "fly"})", "plan.json/steps/0/do: unknown step \"fly\""},
        BadStep{R"({"button": "Play"})", "plan.json/steps/0: needs \"do\""},
        BadStep{R"({"do": "tap"})", "plan.json/steps/0: needs \"button\""},
        BadStep{R"({"do": "slap", "target": "Well"})", "plan.json/steps/0: a slap needs \"until\""},
        BadStep{R"({"do": "wait"})", "plan.json/steps/0: a wait needs \"seconds\" or \"until\""},
        BadStep{R"({"do": "walk", "point": [1, 2]})", "plan.json/steps/0/point: must be [x, y, z]"},
        BadStep{R"({"do": "wait", "until": {"shows": 1}})",
                "plan.json/steps/0/until/shows: must be a string"},
        BadStep{R"({"do": "wait", "until": {"any": [{"near": "Well"}]}})",
                "plan.json/steps/0/until/any/0: unknown condition \"near\""},
        BadStep{R"({"do": "swipe", "count": 0})", "plan.json/steps/0/count: must be at least 1"},
        BadStep{R"({"do": "wait", "until": {"far": {"what": "Famer", "metres": 12}}})",
                "plan.json/steps/0/until/far: needs \"from\""},
        BadStep{R"({"do": "wait", "until": {"far": {"what": "Famer", "from": "Player"}}})",
                "plan.json/steps/0/until/far/metres: must be a distance above 0"},
        BadStep{R"({"do": "wait", "seconds": "two"})",
                "plan.json/steps/0/seconds: must be a number"}));

TEST(ShippedPlans, OnePlanPerMissionWithItsOwnInstruction) {
    std::string error;
    const auto data = app::bot::loadBotData(std::filesystem::path(BB_ASSETS_DIR) / "bot", error);
    ASSERT_TRUE(data) << error;
    std::set<int> missions;
    std::set<std::string> instructions;
    for (const auto& plan : data->plans) {
        // insert reports false for a number already present. The set comparison below could not
        // notice a duplicate, as a set drops it.
        EXPECT_TRUE(missions.insert(plan.mission).second)
            << "two plans for mission " << plan.mission;
        EXPECT_TRUE(instructions.insert(plan.instruction).second) << plan.file;
        EXPECT_FALSE(plan.steps.empty()) << plan.file;
    }
    // Equality works both ways: a mission without a plan fails, and so does a plan for a mission
    // outside 0 to 10.
    EXPECT_EQ(missions, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(data->hud.menu.empty());
}

}  // namespace
