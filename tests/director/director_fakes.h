#pragma once
// Recording stand-ins for the scripts the director reaches by class name (the analytics
// reporter, the ad manager, the farmer, the dogs, the route line, the friends, the outline)
// and for the analytics SDK's direct events. Every call lands in one ordered journal.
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
    static void reflect(engine::ClassBuilder<FakeAdManager>& b) {
        b.field("isRewardAdOpen", &FakeAdManager::isRewardAdOpen)
            .field("isReward", &FakeAdManager::isReward);
        b.op("ShowAd", &FakeAdManager::ShowAd).op("LoadAd", &FakeAdManager::LoadAd);
    }
    void ShowAd() { note("ShowAd"); }
    void LoadAd() { note("LoadAd"); }
};

class FakePathFinder : public Recording {
  public:
    engine::ObjectRef target;
    bool isTargetIsSet = false;
    static void reflect(engine::ClassBuilder<FakePathFinder>& b) {
        b.field("target", &FakePathFinder::target)
            .field("isTargetIsSet", &FakePathFinder::isTargetIsSet);
        b.op("SetTargets", &FakePathFinder::SetTargets);
    }
    void SetTargets(bool a) {
        isTargetIsSet = a;
        note(std::string("SetTargets(") + (a ? "true" : "false") + ")");
    }
};

class FakeFriend : public Recording {
  public:
    bool chasing = false;
    static void reflect(engine::ClassBuilder<FakeFriend>& b) {
        b.field("chasing", &FakeFriend::chasing);
        b.op("SetTarget", &FakeFriend::SetTarget);
    }
    void SetTarget() { note("SetTarget"); }
};

// Registers a recording script class `name` with operations taking nothing, an int or a
// vector, each writing its call to the journal.
template <int N>
void addRecording(engine::Engine& e, const std::string& name, std::vector<std::string> plain,
                  std::vector<std::string> withInt = {}, std::vector<std::string> withVec = {}) {
    engine::ClassInfo& info = e.types().add<RecordingScript<N>>(name);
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
    e.types().add<FakeAdManager>("adManager");
    e.types().add<FakePathFinder>("PathFinder");
    e.types().add<FakeFriend>("FriendPudgel");
    addRecording<0>(e, "FireBaseHandle", {},
                    {"StartLevelEvent", "EndLevelEvent", "RestartLevel", "FailLevelEnvent"});
    addRecording<1>(e, "Farmer",
                    {"SetPetrolingPoint", "OnEnterChasing", "ExitChasing", "ResetPosition"}, {},
                    {"CamTrigger"});
    addRecording<2>(e, "DogAI", {"EnterChasingStage", "EnableHowling", "DisbleHowling"});
    addRecording<3>(e, "AnimateOutline", {});
    addRecording<4>(e, "AnimalAIController", {});
    return journal;
}

}  // namespace directortest
