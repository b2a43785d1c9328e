// Scene files as --check-scene reads them: any bytes give a list of problems, never a crash,
// a hang or a sanitizer report.
#include <cstdint>
#include <string>

#include "engine/scene/scene_file.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = fuzzing::gameEngine("scene-file");
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::loadSceneText(engine.scene(), text, false);
    return 0;
}
