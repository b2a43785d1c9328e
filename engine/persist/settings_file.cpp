/*
 * Holds named numbers in memory and stores them as one flat JSON object, read by the constructor
 * and rewritten whole on each real change. Loading is all or nothing: one bad entry discards every
 * value, and value() then returns nullopt so that the caller falls back to its defaults. An empty
 * path turns off both reading and writing.
 */
#include "engine/persist/settings_file.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/file_text.h"
#include "engine/core/log.h"
#include "engine/persist/atomic_file.h"
#include "engine/persist/store_file.h"

namespace engine {

namespace {
// Far larger than any settings the game writes; a bigger file is damage.
constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024U;
}  // namespace

std::filesystem::path settingsFile(const std::filesystem::path& dataDir) {
    return dataDir / "settings.json";
}

SettingsFile::SettingsFile(std::filesystem::path file, ConsoleLog& log)
    : file_(std::move(file)), log_(log) {
    load();
}

void SettingsFile::load() {
    if (file_.empty()) return;
    std::error_code ec;
    // A missing file is a normal first run and gives no warning. symlink_status does not follow
    // links, so a dangling link counts as present and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string why;
    const auto text = readFileText(file_, why, kMaxSettingsBytes);
    nlohmann::json doc;
    // The false turns parse exceptions off: broken text yields a discarded value, which fails
    // is_object() and is reported as not a JSON object.
    if (text) doc = nlohmann::json::parse(*text, nullptr, false);
    if (text && doc.is_object()) {
        bool allNumbers = true;
        for (const auto& [name, v] : doc.items()) {
            // The type is tested first because get<double>() throws on a string or an object.
            if (!v.is_number() || !std::isfinite(v.get<double>())) {
                allNumbers = false;
                break;
            }
            values_[name] = v.get<double>();
        }
        if (allNumbers) return;
        // Entries before the bad one are already stored: with {"a": 1, "b": "x"}, a is in the map
        // by now and must go too.
        values_.clear();
        why = "a value that is not a number";
    } else if (text) {
        why = "not a JSON object";
    }
    // Kept for a look later; the next change writes a fresh file.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const auto aside = moveAside(file_, seconds, ec);
    log_.warning("the settings file " + file_.string() + " is damaged (" + why +
                 "); using the default settings" +
                 (aside ? ", the old file is kept as " + aside->filename().string() : ""));
}

std::optional<double> SettingsFile::value(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SettingsFile::set(std::string_view name, double value) {
    // JSON has no NaN or infinity; the library would write null, and the next load would then
    // reject the whole file.
    if (!std::isfinite(value)) return;
    auto it = values_.find(name);
    // Setting an equal value again neither raises version_ nor touches the disk.
    if (it != values_.end() && it->second == value) return;
    values_[std::string(name)] = value;
    ++version_;
    save();
}

void SettingsFile::save() {
    if (file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, v] : values_) doc[name] = v;
    std::string why;
    // The replacement stands first in the condition so that every save is attempted; warnedWrite_
    // only limits the warning to the first failure.
    if (!replaceFileAtomically(file_, doc.dump(2) + "\n", why) && !warnedWrite_) {
        warnedWrite_ = true;
        log_.warning("cannot save the settings (" + why + "); they hold until the game quits");
    }
}

}  // namespace engine
