/*
 * Connects a script's lifecycle to the scene's bookkeeping and forwards its delayed calls and
 * sequences there, with the script itself as the key. The scene hears of a script's creation or
 * change of state before the matching handler runs.
 */
#include "engine/core/script.h"

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

void Script::firstActivated() {
    // Set before onCreate, so the script counts as created even if that handler fails, and
    // detached will still call onDestroy.
    created_ = true;
    scene().scriptAttached(*this);
    guarded(*this, "onCreate", [&] { onCreate(); });
}

void Script::wentLive() {
    scene().scriptWentLive(*this);
    guarded(*this, "onEnable", [&] { onEnable(); });
}

void Script::wentDormant() {
    scene().scriptWentDormant(*this);
    // Sequences end before onDisable runs; delayed calls are left pending.
    scene().stopAllSequences(*this);
    guarded(*this, "onDisable", [&] { onDisable(); });
}

void Script::detached() {
    // A script that was never activated had no onCreate, so it gets no onDestroy either.
    if (created_) guarded(*this, "onDestroy", [&] { onDestroy(); });
    scene().scriptWentDormant(*this);
    scene().scriptDetached(*this);
}

void Script::callLater(std::string op, float seconds, Value arg) {
    scene().scheduleCall(*this, std::move(op), seconds, std::move(arg));
}

void Script::cancelCalls(std::string_view op) {
    scene().cancelCalls(*this, op);
}

bool Script::callPending(std::string_view op) const {
    return scene().callPending(*this, op);
}

SequenceId Script::startSequence(Sequence sequence) {
    return scene().startSequence(*this, std::move(sequence));
}

void Script::stopSequence(SequenceId id) {
    scene().stopSequence(*this, id);
}

void Script::stopAllSequences() {
    scene().stopAllSequences(*this);
}

ConsoleLog& Script::log() const {
    return engine().log();
}

Clock& Script::clock() const {
    return engine().clock();
}

Random& Script::random() const {
    return engine().random();
}

}  // namespace engine
