/*
 * Implements the scenario commands that reach into components by name: calling operations, and
 * setting, printing or checking fields. Each command checks its argument count, finds the object,
 * then the component and its member through the class info, and stops at the first step that
 * fails. Values written in the scenario go through parseValue, and object fields and arguments
 * take a path instead. Checks report what was found as the failure text. addFieldCommands ties the
 * words of the script to these functions.
 */
#include <ostream>
#include <string>

#include "app/scenario/builtin_commands.h"
#include "app/scenario/field_values.h"
#include "app/scenario/scenario_runner.h"
#include "engine/anim/animator.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"

namespace app {

using engine::Value;
using engine::ValueType;

namespace {

// An operation's argument: a value, or the object on a path when the operation takes one.
bool operationArgument(CommandContext& c, const engine::OpInfo& info, Value& arg) {
    // Reads args[2], so the caller must have checked that there is an argument. For an object
    // operation the parsed value is replaced by a reference to the object on the path.
    arg = parseValue(c.args[2]);
    if (info.argument != ValueType::Object) return true;
    engine::SceneObject* target = c.object(c.args[2].text);
    if (!target) return false;
    arg = engine::ObjectRef(target);
    return true;
}

void call(CommandContext& c) {
    if (c.args.size() < 2 || c.args.size() > 3) return c.usage("call OBJ SCRIPT.OP [ARG]");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    const std::string& member = c.args[1].text;
    const size_t dot = member.rfind('.');
    // The split is at the last dot, so a script name may hold dots itself: "A.B.feed" means
    // operation feed of A.B.
    engine::Component* script =
        dot == std::string::npos ? nullptr : o->findByClassOrKind(member.substr(0, dot));
    if (!script) return c.fail("no " + member.substr(0, dot) + " on " + o->path());
    // dot is a real position here: without one, script is null and the command has already failed.
    const std::string op = member.substr(dot + 1);
    const engine::OpInfo* info = script->classInfo().op(op);
    if (!info) return c.fail(script->classInfo().name + " has no operation " + op);
    if (c.args.size() == 2) {
        engine::callOperation(*script, op);
        return;
    }
    Value arg;
    if (!operationArgument(c, *info, arg)) return;
    // Passes a pointer to the local arg, which lives until the operation returns.
    engine::callOperation(*script, op, engine::OpArgs(&arg, 1));
}

// The value to set a field to: an object field takes the object on a path, or "null".
bool fieldValue(CommandContext& c, const FieldRef& ref, Value& v) {
    v = parseValue(c.args[2]);
    // Lists of objects keep the parsed value; only a single object field is looked up by path.
    if (ref.field->type.element != ValueType::Object || ref.field->type.list) return true;
    // Only the text is looked at, so null clears the field with or without quotes, and an object
    // on the path "null" cannot be given.
    const bool none = c.args[2].text == "null";
    engine::SceneObject* target = none ? nullptr : c.object(c.args[2].text);
    if (!target && !none) return false;
    v = engine::ObjectRef(target);
    return true;
}

void set(CommandContext& c) {
    if (c.args.size() != 3) return c.usage("set OBJ SCRIPT.FIELD VALUE");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    std::string error;
    FieldRef ref = findField(*o, c.args[1].text, error);
    if (!ref.field) return c.fail(error);
    Value v;
    if (!fieldValue(c, ref, v)) return;
    // A value the field refuses with a SceneError fails this command; other exceptions pass
    // through to the caller.
    try {
        ref.field->set(*ref.component, v);
    } catch (const engine::SceneError& e) {
        c.fail(e.what());
    }
}

// Prints and checks nothing, so it fails only when the object or field cannot be found.
void get(CommandContext& c) {
    if (c.args.size() != 2) return c.usage("get OBJ SCRIPT.FIELD");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    std::string error;
    FieldRef ref = findField(*o, c.args[1].text, error);
    if (!ref.field) return c.fail(error);
    c.out << c.args[0].text << " " << c.args[1].text << " = "
          << engine::describe(ref.field->get(*ref.component)) << "\n";
}

void expect(CommandContext& c) {
    if (c.args.size() != 4) return c.usage("expect OBJ SCRIPT.FIELD OP VALUE");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    std::string error;
    FieldRef ref = findField(*o, c.args[1].text, error);
    if (!ref.field) return c.fail(error);
    const Value found = ref.field->get(*ref.component);
    // Tells a check that came out false from one that made no sense: a text field with "<" reports
    // "cannot compare", while a wrong number reports the number found.
    bool comparable = true;
    if (!compare(found, c.args[2].text, parseValue(c.args[3]), comparable)) {
        c.fail(comparable
                   ? engine::describe(found)
                   : "cannot compare " + engine::describe(found) + " with " + c.args[2].text);
    }
}

void expectParam(CommandContext& c) {
    if (c.args.size() != 3) return c.usage("expect-param OBJ NAME VALUE");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    auto* animator = o->find<engine::Animator>();
    if (!animator) return c.fail("no animator on " + o->path());
    const Value found = animator->param(c.args[1].text);
    // Only there for the signature: compare() does not clear it for "==". Numbers still match
    // within kTolerance, so a parameter of 0.50005 passes for 0.5.
    bool comparable = true;
    if (!compare(found, "==", parseValue(c.args[2]), comparable)) c.fail(engine::describe(found));
}

void expectText(CommandContext& c) {
    if (c.args.size() != 2) return c.usage("expect-text OBJ \"TEXT\"");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    engine::Component* label = o->findByClassOrKind("label");
    // A label component without a "text" field ends in the same failure as no label.
    const engine::FieldInfo* f = label ? label->classInfo().field("text") : nullptr;
    if (!f) return c.fail("no label on " + o->path());
    const std::string found = engine::toString(f->get(*label));
    // The match is exact, spaces and case included; the quotes in the message make an empty or
    // padded text visible.
    if (found != c.args[1].text) c.fail("\"" + found + "\"");
}

// Checks one boolean field of a component kind: expect-kinematic, expect-playing.
ScenarioRunner::Command flagCommand(const std::string& kind, const std::string& field,
                                    const std::string& form) {
    // Captures by value, because the command outlives the strings that addFieldCommands passes by
    // reference.
    return [=](CommandContext& c) {
        bool wanted = false;
        // The count is tested first, so args[1] is not read when it is absent. A quoted "true" is
        // refused as well.
        if (c.args.size() != 2 || !parseBool(c.args[1], wanted)) return c.usage(form);
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        engine::Component* comp = o->findByClassOrKind(kind);
        const engine::FieldInfo* f = comp ? comp->classInfo().field(field) : nullptr;
        if (!f) return c.fail("no " + kind + " with \"" + field + "\" on " + o->path());
        const bool found = engine::toBool(f->get(*comp));
        if (found != wanted) c.fail(found ? "true" : "false");
    };
}

}  // namespace

void addFieldCommands(ScenarioRunner& runner) {
    runner.addCommand("call", call);
    runner.addCommand("set", set);
    runner.addCommand("get", get);
    runner.addCommand("expect", expect);
    runner.addCommand("expect-param", expectParam);
    runner.addCommand("expect-text", expectText);
    // Both flag commands share one check and differ only in component kind, field and usage text.
    runner.addCommand("expect-kinematic",
                      flagCommand("body", "kinematic", "expect-kinematic OBJ true|false"));
    runner.addCommand("expect-playing",
                      flagCommand("audio", "playing", "expect-playing OBJ true|false"));
}

}  // namespace app
