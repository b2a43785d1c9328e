/*
 * Loads and saves the window's size and fullscreen flag as one small JSON object. Loading starts
 * from the struct's defaults and replaces each field separately, so one bad value does not cost
 * the others. With an empty folder path neither touches the disk: load returns the defaults and
 * save returns false.
 */
#include "app/window_settings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/file_text.h"

namespace app {
namespace {

constexpr const char* kFile = "window.json";
constexpr int kMinSize = 240;
constexpr int kMaxSize = 16384;
constexpr std::size_t kMaxFileBytes = 4096;

}  // namespace

WindowSettings WindowSettings::load(const std::filesystem::path& dataDir) {
    WindowSettings s;
    if (dataDir.empty()) return s;
    // A missing, unreadable or damaged file (or a folder in its place) gives the defaults.
    std::string why;
    const auto text = engine::readFileText(dataDir / kFile, why, kMaxFileBytes);
    if (!text) return s;
    // With exceptions turned off, broken text parses to a discarded value, which the object check
    // below turns away.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return s;
    auto size = [&](const char* key, int fallback) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_number_integer()) return fallback;
        // A width of 100 becomes 240 and 20000 becomes 16384; 1280.5 is not an integer and keeps
        // the fallback.
        return std::clamp(it->get<int>(), kMinSize, kMaxSize);
    };
    s.width = size("width", s.width);
    s.height = size("height", s.height);
    if (auto it = doc.find("fullscreen"); it != doc.end() && it->is_boolean())
        s.fullscreen = it->get<bool>();
    return s;
}

bool WindowSettings::save(const std::filesystem::path& dataDir) const {
    if (dataDir.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Written beside and renamed over, so a crash mid-write leaves the old file.
    const auto file = dataDir / kFile;
    const auto temp = dataDir / (std::string(kFile) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}
                   .dump(2)
            << '\n';
        if (!out) return false;
    }
    // The stream's scope has closed the file by now. The rename also resets ec, so only its own
    // outcome decides the result.
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace app
