// Network reachability: the interface rule on hand-made interface lists, the BB_NETWORK
// setting, and the forced answer winning over the interfaces.
#include <ifaddrs.h>
#include <net/if.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/net/reachability.h"

namespace {

using engine::NetworkReachability;

// A linked list of interfaces with these flags, as getifaddrs returns it.
class Interfaces {
  public:
    // The nodes point at each other inside the vector, so it gets its full size first and must not
    // grow afterwards. Fields that are not set here stay zero.
    explicit Interfaces(std::vector<unsigned> flags) : nodes_(flags.size()) {
        for (size_t i = 0; i < flags.size(); ++i) {
            nodes_[i].ifa_flags = flags[i];
            nodes_[i].ifa_next = i + 1 < flags.size() ? &nodes_[i + 1] : nullptr;
        }
    }
    // An empty list is a null pointer, so the first case below also checks that reachabilityOf
    // accepts null.
    const ifaddrs* list() const { return nodes_.empty() ? nullptr : nodes_.data(); }

  private:
    std::vector<ifaddrs> nodes_;
};

TEST(Reachability, OnlyAnInterfaceUpRunningAndNotLoopbackCounts) {
    constexpr unsigned kUp = IFF_UP;
    constexpr unsigned kRunning = IFF_RUNNING;
    constexpr unsigned kLoop = IFF_LOOPBACK;
    struct Case {
        std::vector<unsigned> flags;
        NetworkReachability expected;
    };
    const std::vector<Case> cases = {
        {{}, NetworkReachability::NotReachable},
        {{kUp | kRunning | kLoop}, NetworkReachability::NotReachable},
        {{kUp}, NetworkReachability::NotReachable},       // cable out
        {{kRunning}, NetworkReachability::NotReachable},  // switched off
        {{kUp | kRunning}, NetworkReachability::Reachable},
        {{kUp | kRunning | kLoop, kUp, kUp | kRunning}, NetworkReachability::Reachable},
    };
    // The last case holds a loopback, an idle and a working interface: one that meets all three
    // conditions is enough, wherever it stands in the list.
    for (size_t i = 0; i < cases.size(); ++i) {
        Interfaces interfaces(cases[i].flags);
        EXPECT_EQ(engine::reachabilityOf(interfaces.list()), cases[i].expected) << "case " << i;
    }
}

TEST(Reachability, SettingForcesEitherAnswerOverTheInterfaces) {
    engine::ConsoleLog log;
    engine::LogCapture capture(log);
    // Counts how often the network asks the interfaces, which tells a forced answer from a probed
    // one that happens to be the same.
    int probes = 0;
    engine::Network network([&] {
        ++probes;
        return NetworkReachability::Reachable;
    });
    EXPECT_TRUE(network.reachable());
    EXPECT_EQ(probes, 1);

    network.applySetting("offline", log);
    EXPECT_FALSE(network.reachable());
    // Upper case on purpose: the setting is matched without regard to case.
    network.applySetting("ONLINE", log);
    EXPECT_TRUE(network.reachable());
    // Still one, because neither forced answer needed a probe.
    EXPECT_EQ(probes, 1);

    // An unknown value keeps the answer it had and says so.
    network.applySetting("sometimes", log);
    EXPECT_EQ(network.forced(), NetworkReachability::Reachable);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Warning), 1);

    network.force(std::nullopt);
    // Null is what getenv returns for a variable that is not set. Neither null nor an empty text
    // may force an answer.
    network.applySetting(nullptr, log);
    network.applySetting("", log);
    EXPECT_FALSE(network.forced().has_value());
    EXPECT_TRUE(network.reachable());
    // With nothing forced, the last call of reachable() had to probe again, which takes the count
    // from 1 to 2.
    EXPECT_EQ(probes, 2);
}

}  // namespace
