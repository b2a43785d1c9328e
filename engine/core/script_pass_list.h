#pragma once
// The scripts one of the scene's passes may call (start, every frame, late frame), in the order
// they were created, with a flag per entry that says whether the script is live: a pass looks
// at the flags and touches only the live scripts. Entries keep their place while a pass runs
// (a dropped one is nulled) and close up when the list is compacted between passes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Script;

class ScriptPassList {
  public:
    // `slot`: which of a script's places in the scene's lists this list keeps (Script::passPlace_).
    explicit ScriptPassList(int slot) : slot_(slot) {}

    void add(Script& script);
    void setLive(Script& script, bool live);
    void drop(Script& script);
    size_t size() const { return scripts_.size(); }
    bool empty() const { return scripts_.empty(); }
    // The script at `index` while it is live; null when it is not or was dropped.
    Script* live(size_t index) const { return live_[index] ? scripts_[index] : nullptr; }
    // Closes the gaps dropped entries left.
    void compact();

  private:
    int slot_;
    std::vector<Script*> scripts_;
    std::vector<std::uint8_t> live_;
    bool gaps_ = false;
};

}  // namespace engine
