#pragma once
// Values kept outside the persisted store that shape a run from its start, such as an SDK's
// stored consent answer. The layers above the engine name them here; a recording writes them
// into its start and a replay puts them back before its first frame.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class StartValues {
  public:
    using Read = std::function<int()>;
    using Write = std::function<void(int)>;

    // The engine's, made on first use.
    static StartValues& of(Engine& engine);

    // A second value of the same name replaces the first.
    void add(std::string name, Read read, Write write);
    // Every value as it is now, ordered by name.
    std::vector<std::pair<std::string, int>> read() const;
    // False when no value has that name.
    bool write(std::string_view name, int value) const;

  private:
    std::map<std::string, std::pair<Read, Write>, std::less<>> values_;
};

}  // namespace engine
