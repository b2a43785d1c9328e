/*
 * Builds a ControllerAsset from JSON and rejects definitions that contradict themselves. The order
 * of reading matters: parameters come before layers because each condition is checked against the
 * declared type of its parameter, and a layer's states come before its entry and transitions
 * because those are resolved from names to state indices. Clips are either parsed in place or
 * fetched through the ClipLookup. A failed check throws, which discards the asset being built.
 */
#include "engine/anim/controller_asset.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Being [[noreturn]], it can end functions that return a value, and code after a failed check may
// rely on the check having passed, as readCondition does with decl.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

ParamType paramTypeOf(const std::string& text) {
    if (text == "bool") return ParamType::Bool;
    if (text == "int") return ParamType::Int;
    if (text == "float") return ParamType::Float;
    if (text == "trigger") return ParamType::Trigger;
    fail("unknown parameter type \"" + text + "\" (bool, int, float or trigger)");
}

// The returned Value holds the alternative that matches the type. A missing or null default gives
// false, 0 or 0.0. An int parameter refuses 2.5, while a float parameter accepts 2 and stores
// 2.0F. A trigger may start out set with "default": true.
Value initialValue(ParamType type, const nlohmann::json& decl) {
    const nlohmann::json init = decl.value("default", nlohmann::json());
    switch (type) {
        case ParamType::Bool:
        case ParamType::Trigger:
            if (!init.is_null() && !init.is_boolean()) fail("a bool default must be true or false");
            return init.is_boolean() && init.get<bool>();
        case ParamType::Int:
            if (!init.is_null() && !init.is_number_integer())
                fail("an int default must be an integer");
            return init.is_null() ? 0 : init.get<int>();
        case ParamType::Float:
            if (!init.is_null() && !init.is_number()) fail("a float default must be a number");
            return init.is_null() ? 0.0F : init.get<float>();
    }
    return {};
}

CompareOp compareOpOf(const std::string& text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == "<") return CompareOp::Less;
    fail("unknown condition operator \"" + text + "\" (==, !=, > or <)");
}

Condition readCondition(const nlohmann::json& j, const ControllerAsset& asset) {
    Condition c;
    c.param = j.value("param", std::string());
    const ParamDecl* decl = asset.findParam(c.param);
    if (!decl) fail("condition on undeclared parameter \"" + c.param + "\"");
    // A trigger condition keeps the initial operator, IsSet, and an empty value.
    if (decl->type == ParamType::Trigger) {
        if (j.contains("op")) fail("a trigger condition takes no operator (\"" + c.param + "\")");
        return c;
    }
    if (!j.contains("op") || !j.contains("value")) {
        fail("condition on \"" + c.param + "\" needs \"op\" and \"value\"");
    }
    c.op = compareOpOf(j["op"].get<std::string>());
    if (decl->type == ParamType::Bool) {
        if (c.op != CompareOp::Equal && c.op != CompareOp::NotEqual) {
            fail("bool parameter \"" + c.param + "\" compares only with == or !=");
        }
        if (!j["value"].is_boolean())
            fail("bool parameter \"" + c.param + "\" compares with true or false");
        c.value = j["value"].get<bool>();
    } else {
        // Int parameters take this branch too, and the threshold is stored as a float because
        // playback compares both sides as floats. An int parameter can therefore be tested with >
        // 2.5, which holds from 3 upwards.
        if (!j["value"].is_number()) fail("parameter \"" + c.param + "\" compares with a number");
        c.value = j["value"].get<float>();
    }
    return c;
}

AnimState readState(const nlohmann::json& j, const ControllerAsset& asset,
                    const ClipLookup& clips) {
    AnimState s;
    s.name = j.value("name", std::string());
    if (s.name.empty()) fail("a state needs a name");
    s.speed = j.value("speed", 1.0F);
    // A speed of 0 is allowed and keeps the state at the start of its clip.
    if (s.speed < 0.0F) fail("state \"" + s.name + "\" has a negative speed");
    s.loop = j.value("loop", true);
    // Without "clip" the state holds a null clip, which playback handles; a named clip that the
    // lookup cannot find is an error instead.
    if (j.contains("clip")) {
        const auto& clip = j["clip"];
        if (clip.is_string()) {
            s.clip = clips(clip.get<std::string>());
            if (!s.clip)
                fail("state \"" + s.name + "\": no clip \"" + clip.get<std::string>() + "\"");
        } else {
            // Rethrown with the state's name in front, since parseClip does not know which state
            // the clip belongs to: state "wave" clip: clip length must be above 0.
            try {
                s.clip = std::make_shared<const AnimationClip>(
                    parseClip(clip, asset.name + "." + s.name));
            } catch (const std::exception& e) {
                fail("state \"" + s.name + "\" clip: " + e.what());
            }
        }
    }
    return s;
}

int stateIndex(const AnimLayer& layer, const std::string& name, const char* role) {
    const int i = layer.findState(name);
    if (i < 0) fail(std::string("transition ") + role + " unknown state \"" + name + "\"");
    return i;
}

AnimLayer readLayer(const nlohmann::json& j, const ControllerAsset& asset,
                    const ClipLookup& clips) {
    AnimLayer layer;
    layer.name = j.value("name", std::string());
    layer.weight = j.value("weight", 1.0F);
    for (const auto& s : j.value("states", nlohmann::json::array())) {
        layer.states.push_back(readState(s, asset, clips));
        // findState returns the first match, so the state just added must be found at the last
        // index. After idle, walk, idle it returns 0 instead of 2, which reveals the duplicate.
        if (layer.findState(layer.states.back().name) !=
            static_cast<int>(layer.states.size()) - 1) {
            fail("layer \"" + layer.name + "\" has two states named \"" + layer.states.back().name +
                 "\"");
        }
    }
    // Checked before the entry is read, because the default entry is the first state and front()
    // needs one.
    if (layer.states.empty()) fail("layer \"" + layer.name + "\" has no states");
    const std::string entry = j.value("entry", layer.states.front().name);
    layer.entry = layer.findState(entry);
    if (layer.entry < 0)
        fail("layer \"" + layer.name + "\" entry state \"" + entry + "\" is unknown");
    for (const auto& t : j.value("transitions", nlohmann::json::array())) {
        Transition tr;
        const std::string from = t.value("from", std::string("any"));
        // A missing "from" means the same as "any". Since the word is tested before the state
        // names, a state called "any" cannot be named as a source.
        tr.from = from == "any" ? -1 : stateIndex(layer, from, "from");
        tr.to = stateIndex(layer, t.value("to", std::string()), "to");
        tr.blend = t.value("blend", 0.0F);
        if (t.contains("exitTime")) tr.exitTime = t["exitTime"].get<float>();
        for (const auto& c : t.value("conditions", nlohmann::json::array())) {
            tr.conditions.push_back(readCondition(c, asset));
        }
        // With neither, the transition would be ready on every step, and its source state could
        // never be held.
        if (tr.conditions.empty() && !tr.exitTime) {
            fail("transition to \"" + layer.states[tr.to].name +
                 "\" needs conditions or an exit time");
        }
        layer.transitions.push_back(std::move(tr));
    }
    return layer;
}

}  // namespace

int AnimLayer::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into params, so adding a parameter can invalidate it.
const ParamDecl* ControllerAsset::findParam(std::string_view paramName) const {
    for (const auto& p : params) {
        if (p.name == paramName) return &p;
    }
    return nullptr;
}

ControllerAsset parseController(const nlohmann::json& json, std::string name,
                                const ClipLookup& clips) {
    if (!json.is_object()) fail("a controller must be a JSON object");
    ControllerAsset asset;
    asset.name = std::move(name);
    for (const auto& p : json.value("parameters", nlohmann::json::array())) {
        ParamDecl decl;
        decl.name = p.value("name", std::string());
        if (decl.name.empty()) fail("a parameter needs a name");
        // Names must be unique because conditions and setters find a parameter by name and stop at
        // the first match.
        if (asset.findParam(decl.name)) fail("parameter \"" + decl.name + "\" is declared twice");
        decl.type = paramTypeOf(p.value("type", std::string("bool")));
        decl.initial = initialValue(decl.type, p);
        asset.params.push_back(std::move(decl));
    }
    for (const auto& l : json.value("layers", nlohmann::json::array())) {
        // The layer readers see the asset while it is still being built; they use its name and its
        // parameter list, both complete by now.
        asset.layers.push_back(readLayer(l, asset, clips));
    }
    if (asset.layers.empty()) fail("a controller needs at least one layer");
    return asset;
}

}  // namespace engine
