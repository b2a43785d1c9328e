#pragma once
// Recording stand-ins for the scripts the director calls and for the analytics SDK's direct
// events; every call lands in one ordered journal. The engine parts are the real
// ones. The stand-ins for the two service scripts (the ad manager, the analytics reporter) and
// the farmer replace the real classes of those names on purpose, implementing what the director
// calls of them: the director's tests record its calls without the ads SDK's consent flow, the
// analytics outbox or a farm's nav mesh. Their own tests cover the real ones.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"
#include "game/common/character_orders.h"
#include "game/common/direct_events.h"
#include "game/common/services.h"

namespace directortest {

struct Journal {
    std::vector<std::string> entries;
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    bool has(const std::string& entry) const { return count(entry) > 0; }
};

class RecordingEvents : public game::DirectEvents {
  public:
    explicit RecordingEvents(Journal& journal) : journal_(journal) {}
    void logEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override {
        journal_.entries.push_back("event " + std::string(name) + " " + std::string(parameter) +
                                   "=" + std::string(value));
    }

  private:
    Journal& journal_;
};

// A script that writes "Class.Op" or "Class.Op(arg)" to the journal for each registered op.
class Recording : public engine::Script {
  public:
    void note(const std::string& what) {
        engine().service<Journal>().entries.push_back(std::string(className()) + "." + what);
    }
};

class FakeAdManager : public Recording, public game::AdService {
  public:
    bool isRewardAdOpen = false;
    bool isReward = false;
    // Whether a rewarded ad is ready to show; read by name, as the real one's.
    bool rewardedReady = false;
    static void reflect(engine::ClassBuilder<FakeAdManager>& b) {
        b.field("isRewardAdOpen", &FakeAdManager::isRewardAdOpen)
            .field("isReward", &FakeAdManager::isReward);
        b.readOnly("RewardedAdLoadedStatus", &FakeAdManager::RewardedAdLoadedStatus);
        game::AdService::bind(b);
    }
    bool RewardedAdLoadedStatus() const { return rewardedReady; }
    void ShowAd() override { note("ShowAd"); }
    void LoadAd() override { note("LoadAd"); }
};

class FakeReporter : public Recording, public game::AnalyticsReports {
  public:
    static void reflect(engine::ClassBuilder<FakeReporter>& b) { game::AnalyticsReports::bind(b); }
    void StartLevelEvent(int id) override { note("StartLevelEvent", id); }
    void FailLevelEnvent(int id) override { note("FailLevelEnvent", id); }
    void RestartLevel(int id) override { note("RestartLevel", id); }
    void EndLevelEvent(int id) override { note("EndLevelEvent", id); }
    void PickUpEvent(int id) override { note("PickUpEvent", id); }

  private:
    void note(const std::string& op, int id) {
        Recording::note(op + "(" + std::to_string(id) + ")");
    }
};

// The director's calls on the farmer are recorded here; the farmer's own behaviour has its
// tests beside his script.
class FakeFarmer : public Recording, public game::FarmerOrders {
  public:
    static void reflect(engine::ClassBuilder<FakeFarmer>& b) { game::FarmerOrders::bind(b); }
    void OnEnterChasing() override { note("OnEnterChasing"); }
    void ExitChasing() override { note("ExitChasing"); }
    void ResetPosition() override { note("ResetPosition"); }
    void SetPetrolingPoint() override { note("SetPetrolingPoint"); }
    void CamTrigger(engine::Vec3 position) override {
        note("CamTrigger(" + engine::describe(engine::Value(position)) + ")");
    }
};

// For the service scripts whose real classes the stand-ins replace.
template <class T>
engine::ClassInfo& replaceReal(engine::Engine& e, const std::string& name) {
    if (!e.types().find(name))
        throw std::logic_error("no real " + name + " to replace; the stand-in is out of date");
    return e.types().add<T>(name);
}

inline Journal& registerDirectorFakes(engine::Engine& e) {
    Journal& journal = e.addService(std::make_unique<Journal>());
    e.addService<game::DirectEvents>(std::make_unique<RecordingEvents>(journal));
    replaceReal<FakeAdManager>(e, "adManager");
    replaceReal<FakeReporter>(e, "FireBaseHandle");
    replaceReal<FakeFarmer>(e, "Farmer");
    return journal;
}

}  // namespace directortest
