// Scene files played as the game plays them: loaded over the scene before (the last input's, as
// a scene change does) and run for a few frames. Any bytes give problems or a running scene,
// never a crash or a sanitizer report: objects built from templates, destroyed or deactivated
// in their first frames join and leave their modules' worlds cleanly.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_engine.h"

namespace {
constexpr int kFrames = 3;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = fuzzing::gameEngine("scene-play");
    const std::filesystem::path file = engine.options().dataDir / "played.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine.loadFile(file);
    for (int i = 0; i < kFrames; ++i) engine.runFrame(1.0F / 60.0F);
    return 0;
}
