#pragma once
// Whether the device can reach a network: a real look at the machine's interfaces (any one that
// is up, running and not the loopback counts), unless a setting forces the answer. The setting
// is the environment variable BB_NETWORK ("online" or "offline"), read once when the engine
// starts, so headless runs and tests can play either case on any machine; tests may also force
// it directly.
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

struct ifaddrs;

namespace engine {

class ConsoleLog;

enum class NetworkReachability {
    NotReachable,
    // Some interface other than the loopback is up and running (cable, wireless or mobile data;
    // the interfaces do not tell which).
    Reachable,
};

// The answer for a list of interfaces as getifaddrs returns it.
NetworkReachability reachabilityOf(const ifaddrs* interfaces);

// "online" / "offline" (any case); nullopt for an empty or unknown text.
std::optional<NetworkReachability> parseNetworkSetting(std::string_view text);

class Network {
  public:
    // Reads the machine's interfaces; a failing getifaddrs counts as no network.
    using Probe = std::function<NetworkReachability()>;

    explicit Network(Probe probe = probeInterfaces) : probe_(std::move(probe)) {}

    // Asked afresh each time: a phone gains and loses its connection while the game runs.
    NetworkReachability reachability() const { return forced_ ? *forced_ : probe_(); }
    bool reachable() const { return reachability() != NetworkReachability::NotReachable; }

    // Forces the answer; nullopt goes back to the interfaces.
    void force(std::optional<NetworkReachability> answer) { forced_ = answer; }
    const std::optional<NetworkReachability>& forced() const { return forced_; }

    // Applies BB_NETWORK: an unknown value is ignored with a warning.
    void applySetting(const char* value, ConsoleLog& log);

    static NetworkReachability probeInterfaces();

  private:
    Probe probe_;
    std::optional<NetworkReachability> forced_;
};

}  // namespace engine
