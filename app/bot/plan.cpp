/*
 * Reads the bot's JSON data, a HUD description and the mission plans, into the structs the bot
 * plays from, and words steps and conditions for its report. The load functions read a file and
 * pass the JSON down through plan, steps and conditions, while a `where` text grows on the way to
 * name the place. A fault at any depth is thrown and ends in one of the two load functions, which
 * turn it into an error text and nullopt. Whoever calls parseStep() or parsePlan() directly has to
 * expect exceptions.
 */
#include "app/bot/plan.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app::bot {

namespace {

using nlohmann::json;

// A fault in a plan file, with where it is.
struct PlanError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can stand at the end of a function that returns a value, as in
// parseCondition(). A message reads like "a.json/steps/2/do: unknown step ...".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw PlanError(where + ": " + what);
}

// A missing optional key gives an empty string, so callers cannot tell it from "". A required key
// only has to be present: an empty text passes. A value of the wrong type fails even when the key
// is optional.
std::string stringAt(const json& j, const char* key, const std::string& where, bool required) {
    const auto it = j.find(key);
    if (it == j.end()) {
        if (required) fail(where, std::string("needs \"") + key + "\"");
        return {};
    }
    if (!it->is_string()) fail(where + "/" + key, "must be a string");
    return it->get<std::string>();
}

// The fallback stands in for a missing key only; a value that is not a number is an error.
float numberAt(const json& j, const char* key, const std::string& where, float fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) fail(where + "/" + key, "must be a number");
    return it->get<float>();
}

// The single key names the kind of condition and its value holds the details, as in {"shows":
// "Go"}. Two keys in one object are refused; alternatives go into an "any" list.
Condition parseCondition(const json& j, const std::string& where) {
    if (!j.is_object() || j.size() != 1) fail(where, "a condition is an object with one key");
    Condition c;
    // Through the object's own iterator: a binding to *items().begin() outlives the proxy it
    // refers to.
    const auto first = j.begin();
    const std::string& key = first.key();
    const json& value = first.value();
    static const std::pair<const char*, Condition::Kind> kinds[] = {
        {"shows", Condition::Kind::Shows},   {"hides", Condition::Kind::Hides},
        {"button", Condition::Kind::Button}, {"gone", Condition::Kind::Gone},
        {"still", Condition::Kind::Still},   {"fallen", Condition::Kind::Fallen},
        {"video", Condition::Kind::Video}};
    if (key == "far") {
        const std::string at = where + "/far";
        if (!value.is_object()) fail(at, "must be {\"what\": PATH, \"from\": PATH, \"metres\": M}");
        c.kind = Condition::Kind::Far;
        c.text = stringAt(value, "what", at, true);
        c.from = stringAt(value, "from", at, true);
        // The fallback of -1 lets one check refuse a missing, zero or negative distance.
        c.metres = numberAt(value, "metres", at, -1.0F);
        if (c.metres <= 0.0F) fail(at + "/metres", "must be a distance above 0");
        return c;
    }
    if (key == "any") {
        if (!value.is_array()) fail(where + "/any", "must be a list of conditions");
        c.kind = Condition::Kind::Any;
        // Each entry is a full condition, so lists may be nested. The index goes into the path, as
        // in "until/any/1".
        for (size_t i = 0; i < value.size(); ++i)
            c.any.push_back(parseCondition(value[i], where + "/any/" + std::to_string(i)));
        return c;
    }
    // The kinds left all take a plain string. "far" and "any" are handled above because their
    // values have another shape.
    for (const auto& [name, kind] : kinds) {
        if (key != name) continue;
        if (!value.is_string())
            fail(std::string(where).append("/").append(key), "must be a string");
        c.kind = kind;
        c.text = value.get<std::string>();
        return c;
    }
    fail(where, "unknown condition \"" + key + "\"");
}

// Places in error texts count from 0, while the bot's report counts from 1: "/steps/2" is the step
// reported as step 3.
std::vector<Step> parseSteps(const json& j, const std::string& where) {
    if (!j.is_array()) fail(where, "must be a list of steps");
    std::vector<Step> steps;
    for (size_t i = 0; i < j.size(); ++i)
        steps.push_back(parseStep(j[i], where + "/" + std::to_string(i)));
    return steps;
}

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) fail(file.string(), "cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        // The parser's message knows only the position within the text, so the file name is added
        // here.
        fail(file.string(), std::string("bad JSON: ") + e.what());
    }
}

}  // namespace

// The phrases are worded to follow "wait for", as Step::describe() uses them, so a new kind needs
// one that fits there.
std::string Condition::describe() const {
    switch (kind) {
        case Kind::None:
            return "nothing";
        case Kind::Shows:
            return "\"" + text + "\" on screen";
        case Kind::Hides:
            return "\"" + text + "\" to go";
        case Kind::Button:
            return "a \"" + text + "\" button";
        case Kind::Gone:
            return text + " to go";
        case Kind::Video:
            return "the video " + text + " on screen";
        case Kind::Still:
            return text + " to stay still";
        case Kind::Fallen:
            return text + " to fall over";
        case Kind::Far: {
            std::ostringstream out;
            out << text << " to be more than " << metres << " m from " << from;
            return out.str();
        }
        // Leaves the switch to join the parts below. Hiding "Loading" or showing "Go" reads:
        // "Loading" to go or "Go" on screen.
        case Kind::Any:
            break;
    }
    std::string out;
    for (const auto& c : any) out += (out.empty() ? "" : " or ") + c.describe();
    return out;
}

std::string Step::describe() const {
    switch (kind) {
        case Kind::Tap:
            return "tap " + button;
        case Kind::Swipe:
            return "swipe x" + std::to_string(count);
        case Kind::Walk:
            // The target is empty when the plan gave a point instead of a name.
            return "walk to " + (target.empty() ? std::string("a place") : target);
        case Kind::Slap:
            return "slap " + target;
        case Kind::Look:
            return "look at " + (target.empty() ? std::string("a place") : target);
        case Kind::Wait:
            break;
    }
    // to_string writes six decimals, so 2.5 becomes "2.500000" and is cut to "2.50".
    return until.kind == Condition::Kind::None
               ? "wait " + std::to_string(seconds).substr(0, 4) + " s"
               : "wait for " + until.describe();
}

// The fields common to all kinds are read first, and a missing number keeps the default of Step.
// The switch then reads and checks what the one kind needs. The bot relies on these checks having
// been made when the data was loaded.
Step parseStep(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a step is an object");
    Step s;
    const std::string kind = stringAt(j, "do", where, true);
    static const std::pair<const char*, Step::Kind> kinds[] = {
        {"tap", Step::Kind::Tap},   {"swipe", Step::Kind::Swipe}, {"walk", Step::Kind::Walk},
        {"slap", Step::Kind::Slap}, {"look", Step::Kind::Look},   {"wait", Step::Kind::Wait}};
    const auto* found = std::find_if(std::begin(kinds), std::end(kinds),
                                     [&](const auto& k) { return kind == k.first; });
    if (found == std::end(kinds)) fail(where + "/do", "unknown step \"" + kind + "\"");
    s.kind = found->second;
    s.note = stringAt(j, "note", where, false);
    s.timeout = numberAt(j, "timeout", where, s.timeout);
    s.within = numberAt(j, "within", where, s.within);
    s.every = numberAt(j, "every", where, s.every);
    s.seconds = numberAt(j, "seconds", where, s.seconds);
    // The cast drops the fraction: 2.9 gives 2, and 0.5 gives 0, which a swipe refuses below.
    s.count = static_cast<int>(numberAt(j, "count", where, 1.0F));
    if (const auto it = j.find("until"); it != j.end())
        s.until = parseCondition(*it, where + "/until");
    switch (s.kind) {
        case Step::Kind::Tap:
            s.button = stringAt(j, "button", where, true);
            break;
        case Step::Kind::Swipe:
            if (s.count < 1) fail(where + "/count", "must be at least 1");
            break;
        case Step::Kind::Walk:
        case Step::Kind::Look:
            // A point takes precedence: when it is there, "to" or "at" is not read and target
            // stays empty.
            if (const auto it = j.find("point"); it != j.end()) {
                if (!it->is_array() || it->size() != 3) fail(where + "/point", "must be [x, y, z]");
                s.point = engine::Vec3{(*it)[0].get<float>(), (*it)[1].get<float>(),
                                       (*it)[2].get<float>()};
            } else {
                s.target = stringAt(j, s.kind == Step::Kind::Walk ? "to" : "at", where, true);
            }
            break;
        case Step::Kind::Slap:
            s.target = stringAt(j, "target", where, true);
            if (s.until.kind == Condition::Kind::None) fail(where, "a slap needs \"until\"");
            break;
        case Step::Kind::Wait:
            // Zero or negative seconds count as not given, so a wait must have a real length or a
            // condition to end it.
            if (s.until.kind == Condition::Kind::None && s.seconds <= 0.0F)
                fail(where, "a wait needs \"seconds\" or \"until\"");
            // A wait by time must not run into its own timeout. With 60 seconds and a timeout of
            // 20 the timeout becomes 61; a timeout of 90 stays as it is.
            if (s.until.kind == Condition::Kind::None)
                s.timeout = std::max(s.timeout, s.seconds + 1.0F);
            break;
    }
    return s;
}

MissionPlan parsePlan(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, "a plan is an object");
    MissionPlan p;
    const auto mission = j.find("mission");
    // Only a JSON integer will do: 3.0 is refused as well as "3".
    if (mission == j.end() || !mission->is_number_integer())
        fail(where, "needs \"mission\" (an integer)");
    p.mission = mission->get<int>();
    p.instruction = stringAt(j, "instruction", where, true);
    p.afterLoss = stringAt(j, "afterLoss", where, false);
    // Without "steps" the list is empty, and the bot then just waits for the level to end.
    p.steps = parseSteps(j.value("steps", json::array()), where + "/steps");
    if (const auto it = j.find("wonWhen"); it != j.end())
        p.wonWhen = parseCondition(*it, where + "/wonWhen");
    if (const auto it = j.find("allowErrors"); it != j.end()) {
        if (!it->is_array()) fail(where + "/allowErrors", "must be a list of texts");
        for (const auto& e : *it) p.allowErrors.push_back(e.get<std::string>());
    }
    return p;
}

// Catching std::exception takes in the JSON library's own errors as well as PlanError.
std::optional<MissionPlan> loadPlanFile(const std::filesystem::path& file, std::string& error) {
    try {
        MissionPlan plan = parsePlan(readJson(file), file.string());
        plan.file = file.filename().string();
        return plan;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// All or nothing: one bad mission file fails the whole load, and its place is named in `error`.
std::optional<BotData> loadBotData(const std::filesystem::path& dir, std::string& error) {
    try {
        BotData data;
        const auto hudFile = dir / "hud.json";
        const json hud = readJson(hudFile);
        const std::string where = hudFile.string();
        Hud& h = data.hud;
        h.player = stringAt(hud, "player", where, true);
        h.stick = stringAt(hud, "stick", where, true);
        h.stickRing = stringAt(hud, "stickRing", where, true);
        h.lookPad = stringAt(hud, "lookPad", where, true);
        h.slapButton = stringAt(hud, "slapButton", where, true);
        h.wonText = stringAt(hud, "wonText", where, true);
        h.lostText = stringAt(hud, "lostText", where, true);
        h.nextButton = stringAt(hud, "nextButton", where, true);
        for (const auto& r : hud.value("reflexes", json::array()))
            h.reflexes.push_back({stringAt(r, "when", where + "/reflexes", true),
                                  stringAt(r, "tap", where + "/reflexes", true)});
        h.menu = parseSteps(hud.value("menu", json::array()), where + "/menu");

        std::vector<std::filesystem::path> files;
        // Looks at this one folder, not below it. If it cannot be opened the iterator throws,
        // which ends in the catch below.
        for (const auto& entry : std::filesystem::directory_iterator(dir / "missions")) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // The iterator gives files in no set order. Sorting keeps the plans in the same order from
        // run to run, which matters because the bot takes the first plan that matches. The order
        // is by text, so "m10.json" comes before "m2.json".
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            MissionPlan plan = parsePlan(readJson(file), file.string());
            // The bare name is for the report; error texts carry the full path instead.
            plan.file = file.filename().string();
            data.plans.push_back(std::move(plan));
        }
        return data;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace app::bot
