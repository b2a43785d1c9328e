/*
 * Turns one JSON settings file into a filled AdManagerSettings plus a list of problem texts,
 * without throwing on malformed JSON. A file that can't be read or isn't an object ends the load
 * early with one problem. Otherwise both values are copied out first and checked afterwards, so a
 * malformed value is still returned next to its problem, and the caller must look at the list.
 */
#include "game/services/ads/ad_manager_settings.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/file_text.h"

namespace game {

namespace {
// The size test comes first because the iterators below would otherwise run past the end.
bool digits(const std::string& s, size_t from, size_t count) {
    if (s.size() < from + count) return false;
    return std::all_of(s.begin() + static_cast<long>(from),
                       s.begin() + static_cast<long>(from + count),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}
}  // namespace

bool isAdUnitId(const std::string& id) {
    static constexpr std::string_view kPrefix = "bb-app-pub-";
    const size_t p = kPrefix.size();
    // The total is 11 + 16 + 1 + 10 = 38 characters, so the slash sits at index 27 and the last
    // digits start at 28.
    return id.size() == p + 16 + 1 + 10 && id.starts_with(kPrefix) && digits(id, p, 16) &&
           id[p + 16] == '/' && digits(id, p + 17, 10);
}

bool isTestDeviceId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

AdManagerSettings loadAdManagerSettings(const std::filesystem::path& file) {
    AdManagerSettings s;
    std::string why;
    const auto text = engine::readFileText(file, why);
    if (!text) {
        s.problems.push_back("cannot read " + file.string() + " (" + why + ")");
        return s;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
    const nlohmann::json all = nlohmann::json::parse(*text, nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
        s.problems.push_back(file.string() + " is not a JSON object");
        return s;
    }
    const nlohmann::json section = all.value("adManager", nlohmann::json::object());
    if (section.contains("interstitialUnitId") && section["interstitialUnitId"].is_string()) {
        s.interstitialUnitId = section["interstitialUnitId"].get<std::string>();
    }
    if (section.contains("testDeviceId") && section["testDeviceId"].is_string()) {
        s.testDeviceId = section["testDeviceId"].get<std::string>();
    }
    // An entry that was absent or not a string still has its default here and is reported too.
    if (!isAdUnitId(s.interstitialUnitId)) {
        s.problems.push_back("interstitialUnitId \"" + s.interstitialUnitId +
                             "\" is not an ad unit identifier");
    }
    if (!isTestDeviceId(s.testDeviceId)) {
        s.problems.push_back("testDeviceId \"" + s.testDeviceId +
                             "\" is not 32 upper-case hexadecimal characters");
    }
    return s;
}

}  // namespace game
