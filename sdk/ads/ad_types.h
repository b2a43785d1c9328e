#pragma once
// Plain values the ads SDK hands to its callers: errors, paid values, rewards, adapter states
// and the request configuration.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::ads {

// Device identifier the SDK's simulator reports; a request configuration that lists it receives
// test ads on the simulator.
inline constexpr const char* kSimulatorTestDeviceId = "SIMULATOR";

struct AdError {
    std::string message;
};

struct AdValue {
    std::int64_t value = 0;  // in micros of the currency
    std::string currencyCode;
};

struct Reward {
    double amount = 0.0;
    std::string type;
};

enum class AdapterState { NotReady, Ready };
const char* adapterStateName(AdapterState state);

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

// Adapters in the order the SDK reports them.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

class InitializationStatus {
  public:
    explicit InitializationStatus(std::optional<AdapterStatusMap> adapters)
        : adapters_(std::move(adapters)) {}
    // None when the SDK could not tell which adapters it has.
    const AdapterStatusMap* adapterStatusMap() const { return adapters_ ? &*adapters_ : nullptr; }

  private:
    std::optional<AdapterStatusMap> adapters_;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// A request for one ad; the stand-in carries no targeting.
struct AdRequest {};

}  // namespace sdk::ads
