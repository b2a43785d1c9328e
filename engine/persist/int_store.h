#pragma once
// The persisted integer store: integer values by key that survive restarts. Reads come from
// memory (scripts read keys every frame); every write is committed and synced to the file before
// the call returns. A damaged or foreign file is moved aside and the store starts empty; a write
// that cannot reach the file is logged and its value kept in memory. Nothing here throws.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

class IntTable;

class IntStore {
  public:
    IntStore(std::filesystem::path file, ConsoleLog& log);
    ~IntStore();
    IntStore(const IntStore&) = delete;
    IntStore& operator=(const IntStore&) = delete;

    // 0 for a key never written.
    int get(std::string_view key) const;
    bool has(std::string_view key) const;
    void set(std::string_view key, int value);
    void deleteAll();
    // Every key with its value, ordered by key.
    std::vector<std::pair<std::string, int>> entries() const;

    const std::filesystem::path& file() const { return file_; }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    void open();
    void loadValues();
    void keptInMemoryOnly(const std::string& what, const std::string& reason);

    std::filesystem::path file_;
    ConsoleLog& log_;
    // Null when the file could not be opened: the store then lives in memory only.
    std::unique_ptr<IntTable> table_;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
