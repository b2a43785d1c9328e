#pragma once
// How the simulated ad network behaves: latency, outcomes of start-up, loads and shows, paid
// values and the consent service's answers. Read from a settings file so tests and players can
// exercise every path without touching code.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/ads/ad_types.h"

namespace sdk::ads {

enum class StartupOutcome { Adapters, NoAdapterMap, NoStatus };
enum class LoadOutcome { Ad, Error, Nothing };
enum class ShowOutcome { Presented, Fails };

struct AdKindSettings {
    LoadOutcome outcome = LoadOutcome::Ad;
    std::string error = "No fill.";
    float countdownSeconds = 5.0F;
};

struct ConsentSettings {
    bool updateFails = false;
    std::string updateError = "Consent information could not be updated.";
    // Whether the player's region needs an explicit answer before ads may be requested.
    bool formRequired = true;
    std::string title = "Your privacy";
    std::string message = "May we show you ads?";
    std::string acceptText = "Accept";
    std::string declineText = "Decline";
};

// Texts of the full-screen ad the player sees. "{seconds}" in a countdown text is replaced by
// the whole seconds left.
struct OverlaySettings {
    std::string interstitialTitle = "Advertisement";
    std::string rewardedTitle = "Rewarded advertisement";
    std::string interstitialCountdown = "You can close this ad in {seconds} s";
    std::string rewardedCountdown = "Reward in {seconds} s";
    std::string rewardEarned = "Reward earned";
    std::string closeText = "Close";
    std::string clickText = "Learn more";
};

struct AdsSettings {
    // The identifier this device reports to the network.
    std::string deviceId = kSimulatorTestDeviceId;
    float latencySeconds = 0.5F;
    StartupOutcome startup = StartupOutcome::Adapters;
    AdapterStatusMap adapters;
    AdKindSettings interstitial;
    AdKindSettings rewarded;
    ShowOutcome show = ShowOutcome::Presented;
    std::string showError = "The ad could not be presented.";
    AdValue paid;
    Reward reward;
    ConsentSettings consent;
    OverlaySettings overlay;
};

// Reads the "sdk" section of an ads settings file. Throws std::runtime_error naming the file and
// the bad entry.
AdsSettings parseAdsSettings(const nlohmann::json& sdkSection);
AdsSettings loadAdsSettings(const std::filesystem::path& file);

}  // namespace sdk::ads
