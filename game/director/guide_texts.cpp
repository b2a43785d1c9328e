// Guide texts by index, and the five fixed instruction texts, on the guide-text panel.
#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/persist/int_store.h"
#include "game/common/component_access.h"
#include "game/director/game_manager.h"

namespace game {

namespace {
// SetInstructions counts these from 1, so id 5 is the last entry, the one shown after the horse
// cut scene. Reordering them changes what existing ids show.
constexpr std::array<std::string_view, 5> kInstructions = {
    "Go to the tent (marked on map).",
    "Break closest part of fence, and run out of farm.",
    "Now go to famer's house and destroy his bed.",
    "Destroys eggs and turn down milk containers.",
    "Run out of farm before farmer captures you.",
};
}  // namespace

void GameManager::UpdateGuideText() {
    engine::SceneObject& panel = require(helpText, "helpText");
    panel.setActive(true);
    log().info(std::to_string(helpingTextCount));
    // The negative test comes first because the cast would turn -1 into a huge index. With 20
    // texts, a count of 20 throws; the panel is already on by then and the counter stays at 20.
    if (helpingTextCount < 0 || static_cast<std::size_t>(helpingTextCount) >= text.size()) {
        throw engine::SceneError("no text[" + std::to_string(helpingTextCount) + "] (it has " +
                                 std::to_string(text.size()) + ")");
    }
    setLabelText(panel.child(0), text[static_cast<std::size_t>(helpingTextCount)]);
    ++helpingTextCount;
    // Stores the index of the next text: after text[3] is shown, 4 is saved.
    engine().service<engine::IntStore>().set("textCounter", helpingTextCount);
}

void GameManager::SetInstructions(int id) {
    engine::SceneObject& panel = require(helpText, "helpText");
    panel.setActive(true);
    // An id outside 1 to 5 still shows the panel, with its label left as it was.
    if (id < 1 || id > static_cast<int>(kInstructions.size())) return;
    setLabelText(panel.child(0), std::string(kInstructions[static_cast<std::size_t>(id - 1)]));
}

}  // namespace game
