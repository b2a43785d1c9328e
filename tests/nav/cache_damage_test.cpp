// A navigation cache that is damaged or does not fit the scene is baked again: every farm load
// must not crash or hang on a file the user would have to find and delete.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include <DetourTileCacheBuilder.h>

#include "engine/core/log.h"
#include "engine/nav/nav_cache.h"
#include "tests/nav/nav_fixture.h"

namespace {

using engine::NavTileLayers;

// The header is copied out and back because the blob is plain bytes with no promise of alignment.
// Each blob must hold at least a whole header.
void editHeaders(NavTileLayers& layers, const std::function<void(dtTileCacheLayerHeader&)>& edit) {
    for (auto& blob : layers.layers) {
        dtTileCacheLayerHeader header{};
        std::memcpy(&header, blob.data(), sizeof header);
        edit(header);
        std::memcpy(blob.data(), &header, sizeof header);
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One way to spoil the decoded layers. The name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(NavTileLayers&)> apply;
};

const Damage kDamage[] = {
    {"NaNOrigin", [](NavTileLayers& l) { l.origin[0] = kNaN; }},
    {"OriginOfAnotherGrid", [](NavTileLayers& l) { l.origin[2] += 1.0F; }},
    {"TileCountsThatOverflow",
     [](NavTileLayers& l) {
         // The product is 2 to the power of 32, which does not fit in 32 bits, so a size check
         // that multiplies in that width could be fooled.
         l.tilesX = 1 << 16;
         l.tilesZ = 1 << 16;
     }},
    {"TileCountsThatTakeAges",
     [](NavTileLayers& l) {
         // Nine million tiles fit in 32 bits, so this case gets past an overflow check and needs a
         // limit on the count itself.
         l.tilesX = 3000;
         l.tilesZ = 3000;
     }},
    {"TileShorterThanItsHeader", [](NavTileLayers& l) { l.layers.front().resize(16); }},
    {"TileCutAfterItsHeader",
     [](NavTileLayers& l) { l.layers.front().resize(sizeof(dtTileCacheLayerHeader) + 8); }},
    {"NaNLayerBounds",
     [](NavTileLayers& l) { editHeaders(l, [](auto& h) { h.bmin[0] = h.bmax[1] = kNaN; }); }},
    {"LayerOutsideTheGrid", [](NavTileLayers& l) { editHeaders(l, [](auto& h) { h.tx = 900; }); }},
    {"LayerWiderThanItsData",
     [](NavTileLayers& l) { editHeaders(l, [](auto& h) { h.width = h.height = 255; }); }},
    {"UsableAreaPastTheLayer",
     [](NavTileLayers& l) { editHeaders(l, [](auto& h) { h.maxx = 250; }); }},
};

// GoogleTest finds this by argument type and prints the name. Without it a failure would show the
// raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// Each test gets its own directory, since the files in it are spoiled on purpose. Within a test,
// repeated calls of load() share it, and it is all that passes from one engine to the next.
class NavCacheDamageTest : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override { dir_ = navtest::makeTempDir("bb-nav-cache-damage"); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Plain values, because the engine they come from is gone when load() returns. A straight path
    // has two corners, so three or more mean a way round the wall.
    struct Load {
        int bakes;
        bool fromCache;
        size_t corners;
        int warnings;
    };
    Load load() {
        auto e = navtest::makeEngine(dir_);
        // Attached before the scene is filled, so warnings from reading and writing the cache
        // during the load are counted.
        engine::LogCapture capture(e->log());
        navtest::addBox(e->scene(), "Ground", {0, -0.1F, 0}, {20, 0.2F, 20}, true);
        navtest::addBox(e->scene(), "Wall", {0, 1, 0}, {1, 2, 12}, false);
        e->scene().notifyLoaded();
        auto& world = *e->scene().system<engine::NavWorld>();
        // A braced list is evaluated from left to right, so the warnings are counted after the
        // path query has run.
        return {world.bakeCount(), world.lastBakeFromCache(),
                world.findPath({-5, 0, 0}, {5, 0, 0}).size(),
                capture.countLevel(engine::LogLevel::Warning)};
    }
    // Rewrites the one cache file with its layers changed, as a damaged or stale file would be.
    void damageCache(const std::function<void(NavTileLayers&)>& apply) {
        // The change goes through the cache's own reader and writer, so the file is well formed
        // again and just its content is wrong. The checks on the content have to catch it, not the
        // checksum.
        const engine::NavCache cache(dir_ / "navcache");
        int files = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir_ / "navcache")) {
            // The prefix "navmesh-" has 8 characters. The 16 after it are the hash in hexadecimal,
            // and writing under the same hash lets the next load of this scene find the file.
            const std::string name = f.path().filename().string();  // navmesh-<hash>.bin
            const std::uint64_t hash = std::stoull(name.substr(8, 16), nullptr, 16);
            auto layers = cache.read(hash);
            ASSERT_TRUE(layers.has_value());
            ASSERT_FALSE(layers->layers.empty());
            apply(*layers);
            ASSERT_TRUE(cache.write(hash, *layers));
            ++files;
        }
        // With no file the loop would do nothing and the test would pass without any damage.
        ASSERT_EQ(files, 1);
    }

    std::filesystem::path dir_;
};

TEST_P(NavCacheDamageTest, IsBakedAgainWithAWarningAndWrittenBack) {
    const Load first = load();
    ASSERT_EQ(first.bakes, 1);
    damageCache(GetParam().apply);
    // A failed ASSERT in damageCache leaves just that function, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFatalFailure());

    const Load again = load();
    EXPECT_EQ(again.bakes, 1);
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(again.warnings, 1);
    EXPECT_EQ(again.corners, first.corners) << "the new bake finds the same way round the wall";
    const Load next = load();
    EXPECT_TRUE(next.fromCache) << "the fresh bake replaced the damaged file";
    EXPECT_EQ(next.warnings, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, NavCacheDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& param) { return std::string(param.param.name); });

// Damage anywhere in the file, even in bytes no check looks at, is caught by its checksum.
TEST_F(NavCacheDamageTest, AFlippedByteAnywhereIsCaught) {
    load();
    for (const auto& f : std::filesystem::directory_iterator(dir_ / "navcache")) {
        std::fstream file(f.path(), std::ios::in | std::ios::out | std::ios::binary);
        const auto size = static_cast<std::streamoff>(std::filesystem::file_size(f.path()));
        file.seekg(size * 2 / 3);
        const char byte = static_cast<char>(file.get());
        // The read moved the position on by one, so it is set back to the same byte. A file stream
        // also needs a seek between reading and writing.
        file.seekp(size * 2 / 3);
        // Flipping one bit makes sure that the byte differs from what it was.
        file.put(static_cast<char>(byte ^ 0x10));
    }
    const Load again = load();
    EXPECT_EQ(again.bakes, 1);
    EXPECT_GE(again.corners, 3U);
}

// A folder where the cache file should be is baked around, every time, without a crash.
TEST_F(NavCacheDamageTest, AFolderInPlaceOfTheCacheFileIsBakedAround) {
    load();
    for (const auto& f : std::filesystem::directory_iterator(dir_ / "navcache")) {
        std::filesystem::remove(f.path());
        std::filesystem::create_directories(f.path());
    }
    // The second run shows that the first left the folder in place: it bakes and warns once more.
    for (int run = 0; run < 2; ++run) {
        const Load again = load();
        EXPECT_EQ(again.bakes, 1);
        EXPECT_GE(again.corners, 3U);
        EXPECT_EQ(again.warnings, 1) << "the cache could not be written";
    }
}

}  // namespace
