/*
 * Turns the flags in the machine's interface list into a yes-or-no answer, which a text setting
 * can override. probeInterfaces fetches the list and leaves the decision to reachabilityOf, which
 * makes no system call and so also works on a hand-built list. applySetting stores a recognised
 * answer in forced_, which reachability() consults before it probes.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/log.h"

namespace engine {

NetworkReachability reachabilityOf(const ifaddrs* interfaces) {
    constexpr unsigned kWanted = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        // Both bits must be set, hence the comparison with kWanted: an interface that is up but
        // not running does not count.
        if ((i->ifa_flags & kWanted) == kWanted && (i->ifa_flags & IFF_LOOPBACK) == 0)
            return NetworkReachability::Reachable;
    }
    return NetworkReachability::NotReachable;
}

std::optional<NetworkReachability> parseNetworkSetting(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "online") return NetworkReachability::Reachable;
    if (lower == "offline") return NetworkReachability::NotReachable;
    return std::nullopt;
}

NetworkReachability Network::probeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    const NetworkReachability answer = reachabilityOf(list);
    freeifaddrs(list);
    return answer;
}

void Network::applySetting(const char* value, ConsoleLog& log) {
    if (value == nullptr || *value == '\0') return;
    if (auto answer = parseNetworkSetting(value)) {
        forced_ = answer;
        log.info(std::string("network forced ") + value + " by BB_NETWORK");
        return;
    }
    log.warning(std::string("BB_NETWORK=") + value +
                " is neither online nor offline; asking the network interfaces");
}

}  // namespace engine
