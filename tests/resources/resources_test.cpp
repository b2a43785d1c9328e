/*
 * Looks up materials by name in a real folder tree and judges each outcome twice, by the returned
 * value and by the number of errors the log captured. Every test gets a fresh temporary assets
 * folder from SetUp and builds its own Resources over it. A name with no file gives nothing and no
 * error, while data that does not parse, or a name that leads out of the folder, gives nothing and
 * exactly one error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace fs = std::filesystem;
using engine::AssetKind;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // remove_all then clears what an aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("bb_resources_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "materials");
        std::ofstream(root / "assets" / "materials" / "alterMaterial.json")
            << R"({"colour": [1, 0, 0, 1]})";
        std::ofstream(root / "assets" / "materials" / "broken.json") << "{ not json";
        // A file just outside the materials folder that a crafted name would reach.
        std::ofstream(root / "assets" / "secret.json") << R"({"secret": true})";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    engine::ConsoleLog log;
    // Bound to log, so it must stay declared after it: members are built in this order and
    // destroyed in reverse.
    engine::LogCapture capture{log};
};

TEST_F(ResourcesTest, LoadsAMaterialByName) {
    engine::Resources resources(log, root / "assets");
    auto material = resources.loadMaterial("alterMaterial");
    ASSERT_TRUE(material.has_value());
    EXPECT_EQ((*material)["colour"][0], 1);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

TEST_F(ResourcesTest, MissingAssetFindsNothingQuietly) {
    engine::Resources resources(log, root / "assets");
    EXPECT_FALSE(resources.loadMaterial("noSuchMaterial").has_value());
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

TEST_F(ResourcesTest, UnparsableDataIsAnError) {
    engine::Resources resources(log, root / "assets");
    EXPECT_FALSE(resources.loadMaterial("broken").has_value());
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 1);
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefusedWithAnError) {
    engine::Resources resources(log, root / "assets");
    for (const char* name :
         {"../secret", "..", "a/b", "a\\b", "/etc/passwd", "", "x/../../secret"}) {
        // Errors add up in the capture, so without this the count would be 2 at the second name.
        capture.clear();
        EXPECT_FALSE(resources.find(AssetKind::Material, name).has_value()) << name;
        EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 1) << name;
        EXPECT_TRUE(
            capture.contains(std::string("refused asset name \"") + name + "\" outside materials"))
            << name;
    }
}

}  // namespace
