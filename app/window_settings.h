#pragma once
// The window's size and fullscreen state, remembered between runs in a small JSON file in the
// data folder ("window.json"). A missing or damaged file gives the defaults.
#include <filesystem>

namespace app {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    static WindowSettings load(const std::filesystem::path& dataDir);
    // False when the file cannot be written (the game goes on with its defaults next time).
    bool save(const std::filesystem::path& dataDir) const;
};

}  // namespace app
