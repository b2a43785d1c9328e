#pragma once
// Small scripts shared by the core tests: they record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"

namespace coretest {

// Shared journal of "Name.handler" entries, in call order.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public engine::Script {
  public:
    std::string label = "r";
    int frames = 0;
    int pings = 0;
    int lastArg = 0;

    static void reflect(engine::ClassBuilder<Recorder>& b) {
        b.field("label", &Recorder::label);
        b.field("frames", &Recorder::frames);
        b.op("Ping", &Recorder::Ping);
        b.op("PingWith", &Recorder::PingWith);
    }
    void Ping() {
        ++pings;
        note("Ping");
    }
    void PingWith(int v) {
        lastArg = v;
        note("PingWith");
    }

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        ++frames;
        note("frame");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    // Entries are named after the object, so runtime-added scripts journal from their creation.
    void note(const std::string& what) { journal().push_back(object().name() + "." + what); }
};

inline void registerTestScripts(engine::Engine& e) {
    e.types().add<Recorder>("Recorder");
}

}  // namespace coretest
