#pragma once
// The player's settings: named numbers kept in one small JSON file of the data folder
// ("settings.json"). Reads come from memory; every change rewrites the file whole before the
// call returns (see atomic_file.h), so a kill right after a change keeps it. A missing file is
// an empty one; a damaged file is moved aside with one warning line and the game starts from an
// empty one, which the game reads as its defaults. Nothing here throws.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ConsoleLog;

class SettingsFile {
  public:
    // An empty path keeps the settings for this run only.
    SettingsFile(std::filesystem::path file, ConsoleLog& log);

    // The stored value, or nothing when it was never set.
    std::optional<double> value(std::string_view name) const;
    // Stores and writes at once; a write that fails is logged once per run and kept in memory.
    void set(std::string_view name, double value);
    // Moves on with every change, so users re-apply only when something changed.
    std::uint64_t version() const { return version_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    void save();

    std::filesystem::path file_;
    ConsoleLog& log_;
    std::map<std::string, double, std::less<>> values_;
    std::uint64_t version_ = 0;
    bool warnedWrite_ = false;
};

// Where the settings live in a data folder.
std::filesystem::path settingsFile(const std::filesystem::path& dataDir);

}  // namespace engine
