// Scene files that used to abort or crash the reader, or keep it busy for minutes: each one is
// reported as a problem with its place in the file, so --check-scene can list it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/modules.h"
#include "engine/scene/scene_file.h"

namespace {

// Builds a chain of objects, each the only child of the one before. For levels = 2 the result is
// {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}: all the openings
// first, then as many closings.
std::string nested(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

// Builds one object with count equal components; the comma goes before each entry but the first,
// which keeps the JSON valid.
std::string manyComponents(int count) {
    std::string text = R"({"objects": [{"name": "Crowded", "components": [)";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + R"({"type": "BoxCollider"})";
    return text + "]}]}";
}

// Each template holds ten of the next: a few hundred bytes that would build 10^9 objects.
std::string fanningTemplates() {
    std::string text = R"({"templates": {)";
    // Writes T0 to T8, each pointing to the level after it, so T8 refers to T9.
    for (int level = 0; level < 9; ++level) {
        text += "\"T" + std::to_string(level) + R"(": {"name": "t", "children": [)";
        for (int i = 0; i < 10; ++i)
            text += std::string(i ? "," : "") + R"({"template": "T)" + std::to_string(level + 1) +
                    "\"}";
        text += "]},";
    }
    // T9 has no children and ends the chain. It must be written last, because each level above
    // leaves a trailing comma that needs another entry after it.
    return text + R"("T9": {"name": "leaf"}}, "objects": [{"template": "T0"}]})";
}

struct BadScene {
    const char* name;
    // A function instead of a string, so the large texts are built only when their test runs, not
    // when the table is set up at program start.
    std::function<std::string()> text;
    const char* where;  // the problem's place, or its start for "line L, column C"
    const char* what;   // part of the problem's text
};

// Numbers can fail at two stages. 1e400 is beyond a double (about 1.8e308), so the parser stops
// and gives a line and column; 1e300 and -1e39 fit a double but not a float (about 3.4e38), so
// they are caught at the field and reported by its JSON path.
const BadScene kBad[] = {
    {"NameThatIsANumber", [] { return std::string(R"({"objects": [{"name": 5}]})"); },
     "/objects/0/name", "name must be a string"},
    {"NumberBeyondDoubleRange",
     [] {
         return std::string("{\"objects\": [\n  {\"name\": \"a\", \"position\": [1e400, 0, 0]}]}");
     },
     "line 2, column", "number overflow"},
    {"NumberBeyondFloatRange",
     [] { return std::string(R"({"objects": [{"name": "a", "position": [1e300, 0, 0]}]})"); },
     "/objects/0/position", "out of range"},
    {"ScaleBeyondFloatRange",
     [] { return std::string(R"({"objects": [{"name": "a", "scale": -1e39}]})"); },
     "/objects/0/scale", "out of range"},
    {"TemplateThatInstantiatesItself",
     [] {
         return std::string(
             R"({"templates": {"A": {"name": "A", "children": [{"template": "A"}]}},
                 "objects": [{"template": "A"}]})");
     },
     "/objects/0/children/0/template", "instantiates itself (A > A)"},
    {"TemplatesThatInstantiateEachOther",
     [] {
         // Starting from A, its child is B and B's child is A again, so the loop shows two
         // children levels down, one deeper than for a template that holds itself.
         return std::string(
             R"({"templates": {"A": {"name": "A", "children": [{"template": "B"}]},
                               "B": {"name": "B", "children": [{"template": "A"}]}},
                 "objects": [{"template": "A"}]})");
     },
     "/objects/0/children/0/children/0/template", "instantiates itself (A > B > A)"},
    {"NestingTwentyThousandLevels", [] { return nested(20000); }, "/", "nest deeper than"},
    {"FiftyThousandComponentsOnOneObject", [] { return manyComponents(50000); },
     "/objects/0/components", "more than 1000 components"},
    {"TemplatesThatFanOutWithoutEnd", fanningTemplates, "/objects/0", "more than"},
};

// Keeps GoogleTest from printing a failing case as raw bytes.
void PrintTo(const BadScene& c, std::ostream* out) {
    *out << c.name;
}

class BadSceneTest : public ::testing::TestWithParam<BadScene> {
  protected:
    void SetUp() override { engine::registerAllModules(engine_); }

    // Checks as --check-scene does (nothing runs), then loads for play.
    void expectReported(bool activate) {
        const BadScene& c = GetParam();
        const engine::SceneLoadReport report =
            engine::loadSceneText(engine_.scene(), c.text(), activate);
        std::string all;
        bool found = false;
        for (const auto& p : report.problems) {
            all += p.where + ": " + p.what + "\n";
            // rfind(..., 0) == 0 tests whether the place starts with the expected text. Place and
            // text must match in the same problem, but other problems may stand beside it.
            found = found ||
                    (p.where.rfind(c.where, 0) == 0 && p.what.find(c.what) != std::string::npos);
        }
        EXPECT_TRUE(found) << "expected " << c.where << ": ..." << c.what << "...\ngot:\n" << all;
    }

    engine::Engine engine_;
};

TEST_P(BadSceneTest, IsReportedWhenChecked) {
    expectReported(false);
}

// Loads the same scene for play and then runs a frame, so whatever part of the faulty scene was
// built must also get through an update without a crash.
TEST_P(BadSceneTest, IsReportedWhenLoadedAndTheFrameRuns) {
    expectReported(true);
    engine_.runFrame(1.0F / 60.0F);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSceneTest, ::testing::ValuesIn(kBad),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SceneFileRead, AFolderNamedLikeASceneIsReportedAsSuch) {
    engine::Engine engine;
    engine::registerAllModules(engine);
    // The .json ending makes the folder look like a scene by name, so only its kind on disk can
    // tell it apart.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("bb-scene-folder-" + std::to_string(::getpid()) + ".json");
    std::filesystem::create_directories(folder);
    const auto report = engine::loadSceneFile(engine.scene(), folder);
    // Removed before the checks, because a failing ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(report.problems.size(), 1U);
    EXPECT_EQ(report.problems.front().what, "cannot read the scene file (a folder, not a file)");
}

}  // namespace
