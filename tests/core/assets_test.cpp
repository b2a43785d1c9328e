#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/assets.h"
#include "tests/temp_dir.h"

namespace {

// Scene data names clips with or without their extension; both must reach the file, and no
// name may reach outside its folder.
TEST(FindAsset, NamesWithOrWithoutTheExtensionReachTheSameFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    std::ofstream(dir.path() / "sounds" / "click.wav") << "RIFF";
    std::ofstream(dir.path() / "secret.wav") << "RIFF";
    const auto expected = dir.path() / "sounds" / "click.wav";
    struct Case {
        const char* name;
        bool found;
    };
    for (const Case& c : {Case{"click", true}, Case{"click.wav", true}, Case{"click.ogg", false},
                          Case{"clic", false}, Case{".wav", false}, Case{"../secret", false}}) {
        const auto file = engine::findAsset(dir.path(), "sounds", c.name, ".wav");
        EXPECT_EQ(file.has_value(), c.found) << c.name;
        if (file && c.found) EXPECT_EQ(*file, expected) << c.name;
    }
}

}  // namespace
