#pragma once
// The bot's plans, read from data files: the HUD it knows (which on-screen areas are the stick
// and the look pad, which captions mean won or lost), the steps that take it from the menu into
// the farm, and one plan per mission, chosen by the instruction text the mission shows.
//
//   assets/bot/hud.json       { "player": PATH, "stick": PATH, "stickRing": PATH, "lookPad": PATH,
//                               "wonText": "...", "lostText": "...", "nextButton": "...",
//                               "reflexes": [ { "when": "TEXT", "tap": "CAPTION" } ],
//                               "menu": [ STEP... ] }
//   assets/bot/missions/*.json { "mission": N, "instruction": "TEXT", "steps": [ STEP... ],
//                                "allowErrors": [ "TEXT" ], "afterLoss": "CAPTION",
//                                "wonWhen": CONDITION }
//
// A step is an object with "do" (tap, swipe, walk, slap, look, wait), its own keys, and optional
// "timeout" (seconds of play) and "note". Conditions ("until") are objects with one of "shows"
// (a text on screen contains it), "hides", "button" (a reachable button with that caption),
// "gone" (a farm object no longer stands), "still" (a farm object has not moved for a few
// seconds: a beaten dog that stays down), "fallen" (a farm object leans over or lies: a knocked
// fence piece), "video" (a full-screen video is on screen; the text says which, for the report),
// "far" ({"what": PATH, "from": PATH, "metres": M}: the first object stands more than M metres
// from the second, or is not there: the farmer is well away from the pig), or "any" (a list of
// conditions). A mission is won when the level-complete caption shows, or
// when its "wonWhen" holds (the last mission has no panel).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace app::bot {

struct Condition {
    enum class Kind {
        None,
        Shows,
        Hides,
        Button,
        Gone,
        Still,
        Fallen,
        Video,
        Far,
        Any
    } kind = Kind::None;
    std::string text;  // the text, caption or object path
    std::string from;  // far: the object the distance is taken from
    float metres = 0.0F;
    std::vector<Condition> any;

    std::string describe() const;
};

struct Step {
    enum class Kind { Tap, Swipe, Walk, Slap, Look, Wait } kind = Kind::Wait;
    std::string button;                 // tap: the caption to tap
    std::string target;                 // walk, slap: the farm object to go to; look: to face
    std::optional<engine::Vec3> point;  // walk, look: a place instead of an object
    float within = 1.5F;                // walk, slap: how near counts as there (metres)
    int count = 1;                      // swipe: how many
    float seconds = 0.0F;               // wait: how long, when there is no condition
    float every = 0.5F;                 // slap: seconds between taps
    Condition until;                    // wait, slap, walk: done when it holds
    float timeout = 30.0F;
    std::string note;

    std::string describe() const;
};

struct MissionPlan {
    int mission = -1;
    std::string instruction;
    std::vector<Step> steps;
    std::vector<std::string> allowErrors;
    std::string afterLoss;  // a caption to tap once the level is lost (empty: none)
    Condition wonWhen;      // besides the level-complete caption (None: only that)
    std::string file;
};

struct Reflex {
    std::string when;  // a text on screen
    std::string tap;   // the caption to tap then
};

struct Hud {
    std::string player;  // the farm object the player steers
    std::string stick;
    std::string stickRing;
    std::string lookPad;
    std::string slapButton = "Slap";
    std::string wonText;
    std::string lostText;
    std::string nextButton;
    std::vector<Reflex> reflexes;
    std::vector<Step> menu;
};

struct BotData {
    Hud hud;
    std::vector<MissionPlan> plans;
};

// Reads hud.json and every missions/*.json under `dir`; on a problem returns nullopt and sets
// `error` to the file, the JSON path and what is wrong.
std::optional<BotData> loadBotData(const std::filesystem::path& dir, std::string& error);

// Parses one step or plan (for tests and for plans given on the command line).
Step parseStep(const nlohmann::json& json, const std::string& where);
MissionPlan parsePlan(const nlohmann::json& json, const std::string& where);
// Reads one plan file (--bot-plan); nullopt with `error` set on a problem.
std::optional<MissionPlan> loadPlanFile(const std::filesystem::path& file, std::string& error);

}  // namespace app::bot
