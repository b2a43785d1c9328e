#pragma once
// Sets up the ads SDK in an engine: the settings file, the SDK service, the frame system that
// advances it on the main thread, the consent controller script class, and the views that put
// the consent form and full-screen ads on screen (see views/view_host.h).
#include <filesystem>

namespace engine {
class Engine;
}

namespace sdk::ads {

class MobileAds;

// The settings file the game ships: assets/settings/ads.json.
std::filesystem::path adsSettingsFile(const engine::Engine& engine);

// Reads the settings file (logging an error and using the defaults when it cannot) and adds
// the SDK to `engine`.
MobileAds& registerAdsSdk(engine::Engine& engine);

}  // namespace sdk::ads
