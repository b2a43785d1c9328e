/*
 * Loads the table of settings and serves their values from the engine's settings file.
 * registerPlayerSettings reads the table, builds the service on top of the file, ties the settings
 * to the replay's start values and adds the system for global settings. Reads and writes both pass
 * through SettingInfo::fit, so callers get a value that suits the current table whatever the file
 * holds. PlayerSettings keeps a reference to the file, which must outlive it.
 */
#include "game/settings/player_settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/core/scene_error.h"
#include "engine/persist/settings_file.h"
#include "engine/replay/start_values.h"
#include "game/settings/global_settings.h"

namespace game {

double SettingInfo::fit(double value) const {
    if (isSwitch) return value >= 0.5 ? 1.0 : 0.0;
    // Sorted first because std::clamp requires its lower bound not to exceed the upper; a table
    // may thus list min and max either way round.
    const double lo = std::min(minValue, maxValue);
    const double hi = std::max(minValue, maxValue);
    double v = std::clamp(value, lo, hi);
    // The second clamp matters when the range is not a whole number of steps: from 0 to 1 by 0.6,
    // the value 1 rounds to two steps, 1.2, and is brought back to 1.
    if (step > 0.0) v = std::clamp(lo + std::round((v - lo) / step) * step, lo, hi);
    return v;
}

std::vector<SettingInfo> loadSettingInfos(const std::filesystem::path& file) {
    std::string why;
    const auto text = engine::readFileText(file, why);
    if (!text) throw std::runtime_error(file.string() + ": " + why);
    // With exceptions turned off, malformed JSON yields a discarded value that is not an object,
    // so it ends in the same error as a missing list.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("settings") || !doc["settings"].is_array())
        throw std::runtime_error(file.string() + ": no \"settings\" list");
    std::vector<SettingInfo> infos;
    for (const auto& entry : doc["settings"]) {
        SettingInfo s;
        try {
            s.name = entry.at("name").get<std::string>();
            s.label = entry.at("label").get<std::string>();
            const auto kind = entry.at("kind").get<std::string>();
            if (kind != "slider" && kind != "switch")
                throw std::runtime_error("kind \"" + kind + "\" is neither slider nor switch");
            s.isSwitch = kind == "switch";
            if (!s.isSwitch) {
                s.minValue = entry.at("min").get<double>();
                s.maxValue = entry.at("max").get<double>();
                s.step = entry.value("step", 0.0);
                s.shown = entry.value("shown", std::string());
            }
            s.defaultValue = s.fit(entry.at("default").get<double>());
        } catch (const std::exception& e) {
            // Entries are appended after they parse, so infos.size() is the zero-based index of
            // the failing one. One bad entry rejects the whole table.
            throw std::runtime_error(file.string() + ": setting " + std::to_string(infos.size()) +
                                     ": " + e.what());
        }
        infos.push_back(std::move(s));
    }
    return infos;
}

PlayerSettings::PlayerSettings(std::vector<SettingInfo> infos, engine::SettingsFile& file)
    : infos_(std::move(infos)), file_(file) {}

const SettingInfo* PlayerSettings::info(std::string_view name) const {
    auto it = std::find_if(infos_.begin(), infos_.end(),
                           [&](const SettingInfo& s) { return s.name == name; });
    return it == infos_.end() ? nullptr : &*it;
}

const SettingInfo& PlayerSettings::require(std::string_view name) const {
    const SettingInfo* s = info(name);
    if (!s) throw engine::SceneError("no setting named " + std::string(name));
    return *s;
}

double PlayerSettings::value(std::string_view name) const {
    const SettingInfo& s = require(name);
    const auto stored = file_.value(name);
    // Fitted on reading too, since the stored number may predate a change of range or step in the
    // table. The file itself is left as it is.
    return stored ? s.fit(*stored) : s.defaultValue;
}

bool PlayerSettings::chosen(std::string_view name) const {
    return file_.value(name).has_value();
}

void PlayerSettings::set(std::string_view name, double value) {
    // The fit is evaluated before the file's set runs, so an unknown name throws with nothing
    // written.
    file_.set(name, require(name).fit(value));
}

std::uint64_t PlayerSettings::version() const {
    return file_.version();
}

PlayerSettings& playerSettings(engine::Engine& engine) {
    return engine.service<PlayerSettings>();
}

void registerPlayerSettings(engine::Engine& engine) {
    auto* file = engine.findService<engine::SettingsFile>();
    if (!file) return;
    const auto table = engine.options().assetsDir / "settings" / "player.json";
    std::vector<SettingInfo> infos;
    try {
        infos = loadSettingInfos(table);
    } catch (const std::exception& e) {
        // The game plays on with its authored values; the panel shows nothing to change.
        engine.log().error(std::string("cannot read the player settings: ") + e.what());
    }
    auto& settings = engine.addService(std::make_unique<PlayerSettings>(std::move(infos), *file));
    // The controls and the camera answer input by these, so a recording keeps them and its
    // replay plays with them, in thousandths. Sharing is the analytics SDK's own start value.
    for (const SettingInfo& s : settings.infos()) {
        if (s.name == "analyticsSharing") continue;
        engine::StartValues::of(engine).add(
            "setting-" + s.name,
            [&settings, name = s.name] {
                // 0.85 travels as 850 and comes back as 0.85; anything finer than a thousandth is
                // rounded away. The callbacks hold the service by reference and the name by copy.
                return static_cast<int>(std::lround(settings.value(name) * 1000.0));
            },
            [&settings, name = s.name](int v) { settings.set(name, v / 1000.0); });
    }
    engine.scene().addSystem(std::make_unique<GlobalSettingsSystem>(engine, settings));
}

}  // namespace game
