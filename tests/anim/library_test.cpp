// Controller and clip assets by name: found in assets/anim/, kept after the first load, and
// confined to their folder.
#include <gtest/gtest.h>

#include "engine/anim/anim_library.h"
#include "engine/core/log.h"

namespace {

// The root given to the library. Names are looked up beneath it, so a test asks for "farmhand"
// without folder or extension.
const std::filesystem::path kAssets = std::filesystem::path(BB_TEST_DATA_DIR) / "anim" / "assets";

}  // namespace

TEST(AnimationLibrary, LoadsByNameAndResolvesClipFiles) {
    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    engine::AnimationLibrary library(kAssets, log);
    auto asset = library.controller("farmhand");
    // ASSERT, because the asset is dereferenced below. The message quotes the first log line only
    // if there is one, so a silent failure does not index an empty list.
    ASSERT_NE(asset, nullptr) << (capture.lines().empty() ? "" : capture.lines()[0].text);
    EXPECT_EQ(asset, library.controller("farmhand")) << "loaded once";
    // findState gives a position in this same layer's state list, so the layer searched and the
    // layer indexed must stay the same one.
    const auto& slap =
        asset->layers[0].states[static_cast<size_t>(asset->layers[0].findState("slap"))];
    ASSERT_NE(slap.clip, nullptr);
    // Compares pointers, not contents: a second copy of the clip loaded for the state would fail
    // here.
    EXPECT_EQ(slap.clip, library.clip("farmhand_slap")) << "a named clip is shared";
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

TEST(AnimationLibrary, RefusesNamesThatLeaveTheFolder) {
    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    engine::AnimationLibrary library(kAssets / "anim", log);
    for (const char* name : {"../anim/farmhand", "clips/farmhand_slap", "..", "a\\b", ""}) {
        EXPECT_EQ(library.controller(name), nullptr) << name;
    }
    EXPECT_TRUE(capture.contains(
        "animation controller \"../anim/farmhand\" refused: not a plain asset name"));
    // Five names, each asked for once, give five lines; the empty name counts as a refusal too.
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 5);
}

TEST(AnimationLibrary, MissingOrBrokenAssetLogsOnce) {
    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    engine::AnimationLibrary library(kAssets, log);
    EXPECT_EQ(library.controller("nothing_here"), nullptr);
    EXPECT_EQ(library.controller("nothing_here"), nullptr);
    EXPECT_EQ(library.controller("broken"), nullptr);
    // Three calls but two errors: the second request for "nothing_here" returns null without
    // another line, so a failed load is remembered as well.
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 2);
    // "broken" must be the last name asked for, since its line is read from the back of the log.
    EXPECT_NE(capture.lines().back().text.find("is not valid JSON"), std::string::npos);
}
