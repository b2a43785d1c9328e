#pragma once
// The player's settings as the game knows them: each one's name, label, kind (slider or
// switch), range and default come from assets/settings/player.json; the values live in the
// engine's settings file. Reads give the stored value kept within its range, or the default.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class SettingsFile;
}  // namespace engine

namespace game {

struct SettingInfo {
    std::string name;
    std::string label;
    bool isSwitch = false;
    double minValue = 0.0;
    double maxValue = 1.0;
    double step = 0.0;
    double defaultValue = 0.0;
    // How a slider's value reads beside it: "percent", "times", "fps" or plain.
    std::string shown;

    // Within the range and on a step; a switch is 0 or 1.
    double fit(double value) const;
};

// Throws std::runtime_error naming the bad entry.
std::vector<SettingInfo> loadSettingInfos(const std::filesystem::path& file);

class PlayerSettings {
  public:
    PlayerSettings(std::vector<SettingInfo> infos, engine::SettingsFile& file);

    const std::vector<SettingInfo>& infos() const { return infos_; }
    // Null for a name not in the table.
    const SettingInfo* info(std::string_view name) const;
    // A SceneError for a name not in the table.
    double value(std::string_view name) const;
    bool on(std::string_view name) const { return value(name) >= 0.5; }
    // Whether the player ever chose a value (else the default holds).
    bool chosen(std::string_view name) const;
    // Fitted to the setting, then saved at once.
    void set(std::string_view name, double value);
    std::uint64_t version() const;

  private:
    const SettingInfo& require(std::string_view name) const;

    std::vector<SettingInfo> infos_;
    engine::SettingsFile& file_;
};

// The game's settings service; a SceneError when the game registered none.
PlayerSettings& playerSettings(engine::Engine& engine);

// Adds the service (from the assets' table and the engine's settings file) and the system that
// applies the settings that reach beyond one scene: the mixer's volumes and analytics sharing.
void registerPlayerSettings(engine::Engine& engine);

}  // namespace game
