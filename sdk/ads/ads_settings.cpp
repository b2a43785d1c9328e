/*
 * Builds AdsSettings from JSON. loadAdsSettings() opens the file and hands its "sdk" section to
 * parseAdsSettings(), which starts from the defaults in the structs and overwrites what the
 * section names. Words that stand for enum values go through pick(), which rejects unknown ones,
 * whereas unknown keys are ignored. Any parsing error leaves loadAdsSettings() with the file's
 * name in front.
 */
#include "sdk/ads/ads_settings.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sdk::ads {

const char* adapterStateName(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

namespace {

using nlohmann::json;

// Falls back just when the key is absent: a value that is present must be a string and match a
// listed name exactly, or this throws. E is deduced from the fallback, so callers can pass the
// names as a plain braced list.
template <class E>
E pick(const json& j, const char* key, E fallback,
       std::initializer_list<std::pair<const char*, E>> names) {
    if (!j.contains(key)) return fallback;
    const std::string text = j.at(key).get<std::string>();
    for (const auto& [name, value] : names) {
        if (text == name) return value;
    }
    throw std::runtime_error(std::string("unknown value \"") + text + "\" for " + key);
}

// `k` comes in holding the current settings and serves as the fallback for each entry: {"outcome":
// "error"} alone changes the outcome but keeps the error text and the 5 second countdown.
AdKindSettings parseKind(const json& j, AdKindSettings k) {
    k.outcome = pick(j, "outcome", k.outcome,
                     {{"ad", LoadOutcome::Ad},
                      {"error", LoadOutcome::Error},
                      {"nothing", LoadOutcome::Nothing}});
    k.error = j.value("error", k.error);
    k.countdownSeconds = j.value("countdownSeconds", k.countdownSeconds);
    return k;
}

}  // namespace

AdsSettings parseAdsSettings(const json& j) {
    AdsSettings s;
    s.deviceId = j.value("deviceId", s.deviceId);
    s.latencySeconds = j.value("latencySeconds", s.latencySeconds);
    // Zero is accepted and means no added delay.
    if (s.latencySeconds < 0.0F) throw std::runtime_error("latencySeconds must not be negative");
    if (j.contains("startup")) {
        const json& st = j.at("startup");
        s.startup = pick(st, "outcome", s.startup,
                         {{"adapters", StartupOutcome::Adapters},
                          {"noAdapterMap", StartupOutcome::NoAdapterMap},
                          {"noStatus", StartupOutcome::NoStatus}});
        // A missing list reads as an empty array, so the loop is skipped. Adapters are appended in
        // file order, which AdapterStatusMap promises to keep.
        for (const json& a : st.value("adapters", json::array())) {
            AdapterStatus status;
            status.state =
                pick(a, "state", AdapterState::NotReady,
                     {{"Ready", AdapterState::Ready}, {"NotReady", AdapterState::NotReady}});
            status.description = a.value("description", std::string());
            // The name is the one required entry: at() throws without it, while a missing state
            // means NotReady and a missing description is empty.
            s.adapters.emplace_back(a.at("name").get<std::string>(), status);
        }
    }
    if (j.contains("interstitial"))
        s.interstitial = parseKind(j.at("interstitial"), s.interstitial);
    if (j.contains("rewarded")) s.rewarded = parseKind(j.at("rewarded"), s.rewarded);
    if (j.contains("show")) {
        const json& sh = j.at("show");
        s.show = pick(sh, "outcome", s.show,
                      {{"presented", ShowOutcome::Presented}, {"fails", ShowOutcome::Fails}});
        s.showError = sh.value("error", s.showError);
    }
    if (j.contains("paid")) {
        // The type of the default decides the type that is read. With a plain 0 the value would be
        // read as int, too small for an amount such as 5,000,000,000 micros.
        s.paid.value = j.at("paid").value("value", std::int64_t{0});
        s.paid.currencyCode = j.at("paid").value("currency", std::string());
    }
    if (j.contains("reward")) {
        s.reward.amount = j.at("reward").value("amount", 0.0);
        s.reward.type = j.at("reward").value("type", std::string());
    }
    if (j.contains("consent")) {
        const json& c = j.at("consent");
        ConsentSettings& cs = s.consent;
        // Exactly "error" makes updates fail; other strings, and a missing entry, leave them
        // succeeding. Unlike pick(), this does not reject unknown words.
        cs.updateFails = c.value("updateOutcome", std::string("ok")) == "error";
        cs.updateError = c.value("updateError", cs.updateError);
        cs.formRequired = c.value("formRequired", cs.formRequired);
        cs.title = c.value("title", cs.title);
        cs.message = c.value("message", cs.message);
        cs.acceptText = c.value("acceptText", cs.acceptText);
        cs.declineText = c.value("declineText", cs.declineText);
    }
    if (j.contains("overlay")) {
        const json& o = j.at("overlay");
        OverlaySettings& os = s.overlay;
        // Each text falls back on its own, so a file can replace one label and keep the rest.
        os.interstitialTitle = o.value("interstitialTitle", os.interstitialTitle);
        os.rewardedTitle = o.value("rewardedTitle", os.rewardedTitle);
        os.interstitialCountdown = o.value("interstitialCountdown", os.interstitialCountdown);
        os.rewardedCountdown = o.value("rewardedCountdown", os.rewardedCountdown);
        os.rewardEarned = o.value("rewardEarned", os.rewardEarned);
        os.closeText = o.value("closeText", os.closeText);
        os.clickText = o.value("clickText", os.clickText);
    }
    return s;
}

AdsSettings loadAdsSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read ads settings " + file.string());
    try {
        // Without an "sdk" section an empty object is parsed, which yields the defaults
        // throughout. The top level must itself be an object, since value() throws on other JSON
        // types.
        const json all = json::parse(in);
        return parseAdsSettings(all.value("sdk", json::object()));
    } catch (const std::exception& e) {
        // The JSON library's exceptions derive from std::exception, so syntax errors, wrong types
        // and the errors thrown above all end up as one runtime_error with the file's name.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace sdk::ads
