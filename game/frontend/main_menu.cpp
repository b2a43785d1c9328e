/*
 * Runs the menu buttons: a press clicks, checks the network, raises the loading bar and schedules
 * LoadLevel by name. The delay leaves the menu running while the bar is up. Progress lives in the
 * integer store, which is also how choices made here reach the farm scene.
 */
#include "game/frontend/main_menu.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/net/reachability.h"
#include "game/common/component_access.h"
#include "game/common/prefs.h"
#include "game/common/script_access.h"

namespace game {

void MainMenu::reflect(engine::ClassBuilder<MainMenu>& b) {
    b.field("loadBtn", &MainMenu::loadBtn);
    b.field("loadBar", &MainMenu::loadBar);
    b.field("internetPanel", &MainMenu::internetPanel);
    b.field("sound", &MainMenu::sound);
    b.field("checker", &MainMenu::checker);
    b.op("PlayGame", &MainMenu::PlayGame);
    b.op("NewGame", &MainMenu::NewGame);
    b.op("LoadLevel", &MainMenu::LoadLevel);
    // Every button clicks through the audio source on sound.
    b.needs().field("sound").component("AudioSource");
    b.needs().field("loadBtn").exists();
    b.needs().field("loadBar").exists();
    b.needs().field("internetPanel").exists();
}

void MainMenu::onStart() {
    // The farm may have been left paused or frozen after a capture.
    clock().setTimeScale(1.0F);
    require(loadBtn, "loadBtn").setActive(prefs(engine()).get("loadCheck") == 1);
}

void MainMenu::onFrame() {
    if (checker) LoadLevel();
}

bool MainMenu::clickWithNetwork() {
    playAudio(require(sound, "sound"));
    if (!engine().service<engine::Network>().reachable()) {
        require(internetPanel, "internetPanel").setActive(true);
        return false;
    }
    return true;
}

void MainMenu::PlayGame() {
    if (!clickWithNetwork()) return;
    require(loadBar, "loadBar").setActive(true);
    callInstance(engine().scene(), "adManager", "ShowAd");
    callLater("LoadLevel", kLoadDelay);
}

void MainMenu::NewGame() {
    // The network check comes before the wipe, so a press without a connection loses no progress.
    if (!clickWithNetwork()) return;
    require(loadBar, "loadBar").setActive(true);
    auto& store = prefs(engine());
    store.deleteAll();
    // Has to follow deleteAll, which would erase it; the load button depends on this value at the
    // next menu start.
    store.set("loadCheck", 1);
    callLater("LoadLevel", kLoadDelay);
}

void MainMenu::LoadLevel() {
    // Written at load time and not at the button press, so it comes after the wipe of a new game.
    prefs(engine()).set("Adchecker", 1);
    engine().requestLoad(kFarmScene);
}

}  // namespace game
