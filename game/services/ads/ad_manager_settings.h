#pragma once
// The ad manager's own settings: the interstitial ad unit identifier and the physical test
// device, from the "adManager" section of assets/settings/ads.json.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct AdManagerSettings {
    std::string interstitialUnitId;
    std::string testDeviceId;
    // Problems found while reading, for the console log.
    std::vector<std::string> problems;
};

AdManagerSettings loadAdManagerSettings(const std::filesystem::path& file);

// The form of an ad unit identifier: "bb-app-pub-", 16 digits, '/', 10 digits.
bool isAdUnitId(const std::string& id);
// 32 upper-case hexadecimal characters.
bool isTestDeviceId(const std::string& id);

}  // namespace game
