#pragma once
// The analytics SDK's settings: where events would be sent, how the dependency check ends and
// how long it takes, and whether collection starts enabled.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sdk::analytics {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);

struct AnalyticsSettings {
    std::string endpoint = "local";
    DependencyStatus dependencyResult = DependencyStatus::Available;
    int dependencyCheckMillis = 0;
    bool collectionEnabledAtStart = true;
};

// Throws std::runtime_error naming the bad entry.
AnalyticsSettings parseAnalyticsSettings(const nlohmann::json& section);
AnalyticsSettings loadAnalyticsSettings(const std::filesystem::path& file);

}  // namespace sdk::analytics
