/*
 * Turns the analytics section of a JSON document into settings and maps dependency statuses to and
 * from their names. Loading from a file goes through the same parser as an already parsed section
 * and adds the file's path to whatever error comes out. Entries that are absent keep the defaults
 * of the settings struct, so an empty object is valid.
 */
#include "sdk/analytics/analytics_settings.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sdk::analytics {

namespace {
// The parser finds a status by walking this list, so a new enumerator must be added here as well
// as to the switch below, or its name is rejected as unknown.
constexpr std::array kStatuses = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableOther,
};
}  // namespace

// The returned names double as the spellings accepted in the settings, so changing one breaks
// files that use it. The final return covers a value outside the enumerators.
const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsSettings parseAnalyticsSettings(const nlohmann::json& j) {
    AnalyticsSettings s;
    s.endpoint = j.value("endpoint", s.endpoint);
    s.dependencyCheckMillis = j.value("dependencyCheckMillis", s.dependencyCheckMillis);
    // Zero is allowed and makes a check due at the next call to advance.
    if (s.dependencyCheckMillis < 0)
        throw std::runtime_error("dependencyCheckMillis must not be negative");
    s.collectionEnabledAtStart = j.value("collectionEnabledAtStart", s.collectionEnabledAtStart);
    if (j.contains("dependencyResult")) {
        const std::string name = j.at("dependencyResult").get<std::string>();
        bool found = false;
        for (DependencyStatus st : kStatuses) {
            // The match is exact, including case: "UnavailableMissing" selects that status, while
            // "available" matches nothing and is reported as unknown.
            if (name == dependencyStatusName(st)) {
                s.dependencyResult = st;
                found = true;
            }
        }
        if (!found) throw std::runtime_error("unknown dependencyResult \"" + name + "\"");
    }
    return s;
}

AnalyticsSettings loadAnalyticsSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read analytics settings " + file.string());
    try {
        return parseAnalyticsSettings(nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        // Syntax errors and bad entries alike leave as std::runtime_error, with the path in front
        // of the original message.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace sdk::analytics
