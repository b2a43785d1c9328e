#pragma once
// Recording stand-ins for the scripts the director reaches by class name and for the analytics
// SDK's direct events; every call lands in one ordered journal. The engine parts are the real
// ones. Two kinds of stand-in, each registered explicitly:
//   - scripts of subsystems not built yet. Registering one whose class the game already has
//     fails loudly, so a real script never hides behind a fake.
//   - the two service scripts (the ad manager, the analytics reporter) and the farmer, which
//     replace the real classes of those names on purpose: the director's tests record its calls
//     to them without the ads SDK's consent flow, the analytics outbox or a farm's nav mesh.
//     Their own tests cover the real ones.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "game/common/direct_events.h"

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

template <int N>
class RecordingScript : public Recording {};

class FakeAdManager : public Recording {
  public:
    bool isRewardAdOpen = false;
    bool isReward = false;
    // Whether a rewarded ad is ready to show; read by name, as the real one's.
    bool rewardedReady = false;
    static void reflect(engine::ClassBuilder<FakeAdManager>& b) {
        b.field("isRewardAdOpen", &FakeAdManager::isRewardAdOpen)
            .field("isReward", &FakeAdManager::isReward);
        b.readOnly("RewardedAdLoadedStatus", &FakeAdManager::RewardedAdLoadedStatus);
        b.op("ShowAd", &FakeAdManager::ShowAd).op("LoadAd", &FakeAdManager::LoadAd);
    }
    bool RewardedAdLoadedStatus() const { return rewardedReady; }
    void ShowAd() { note("ShowAd"); }
    void LoadAd() { note("LoadAd"); }
};

// For classes the game does not have yet.
template <class T>
engine::ClassInfo& addMissing(engine::Engine& e, const std::string& name,
                              const std::string& kind = {}) {
    if (e.types().find(name)) {
        throw std::logic_error("the game now has a real " + name +
                               "; use it in the director tests instead of the stand-in");
    }
    return e.types().add<T>(name, kind);
}

// For the service scripts whose real classes the stand-ins replace.
template <class T>
engine::ClassInfo& replaceReal(engine::Engine& e, const std::string& name) {
    if (!e.types().find(name))
        throw std::logic_error("no real " + name + " to replace; the stand-in is out of date");
    return e.types().add<T>(name);
}

// Registers a recording script class `name` with operations taking nothing, an int or a
// vector, each writing its call to the journal.
template <int N>
engine::ClassInfo& addRecordingClass(engine::Engine& e, const std::string& name, bool replace) {
    return replace ? replaceReal<RecordingScript<N>>(e, name)
                   : addMissing<RecordingScript<N>>(e, name);
}

template <int N>
void addRecording(engine::Engine& e, const std::string& name, bool replace,
                  std::vector<std::string> plain, std::vector<std::string> withInt = {},
                  std::vector<std::string> withVec = {}) {
    engine::ClassInfo& info = addRecordingClass<N>(e, name, replace);
    auto add = [&](const std::string& op, engine::ValueType type) {
        engine::OpInfo o;
        o.name = op;
        o.argument = type;
        o.call = [op](engine::Component& c, engine::OpArgs args) {
            std::string what = op;
            if (!args.empty()) what += "(" + engine::describe(args.front()) + ")";
            static_cast<Recording&>(c).note(what);
        };
        info.ops[op] = std::move(o);
    };
    for (const auto& op : plain) add(op, engine::ValueType::None);
    for (const auto& op : withInt) add(op, engine::ValueType::Int);
    for (const auto& op : withVec) add(op, engine::ValueType::Vector);
}

inline Journal& registerDirectorFakes(engine::Engine& e) {
    Journal& journal = e.addService(std::make_unique<Journal>());
    e.addService<game::DirectEvents>(std::make_unique<RecordingEvents>(journal));
    replaceReal<FakeAdManager>(e, "adManager");
    addRecording<0>(
        e, "FireBaseHandle", true, {},
        {"StartLevelEvent", "EndLevelEvent", "RestartLevel", "FailLevelEnvent", "PickUpEvent"});
    // The director's calls on the farmer are recorded here; the farmer's own behaviour has
    // its tests beside his script.
    addRecording<1>(e, "Farmer", true,
                    {"SetPetrolingPoint", "OnEnterChasing", "ExitChasing", "ResetPosition"}, {},
                    {"CamTrigger"});
    return journal;
}

}  // namespace directortest
