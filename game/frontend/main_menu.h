#pragma once
// The menu of scene 0: play continues at the stored mission, new game wipes all progress first.
// Both need a network connection, raise the loading bar and load the farm (scene 1) a second
// later; play also shows an interstitial first. The load button shows only to a player who has
// started a game before ("loadCheck" is 1).
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class MainMenu : public engine::Script {
  public:
    static constexpr float kLoadDelay = 1.0F;

    static void reflect(engine::ClassBuilder<MainMenu>& b);

    engine::ObjectRef loadBtn;
    engine::ObjectRef loadBar;
    engine::ObjectRef internetPanel;
    // Carries the button click's audio source.
    engine::ObjectRef sound;
    // When set, the farm loads at once, every frame.
    bool checker = false;

    void onStart() override;
    void onFrame() override;

    void PlayGame();
    void NewGame();
    void LoadLevel();

  private:
    // Clicks, then shows the internet panel and answers false when there is no network.
    bool clickWithNetwork();
};

}  // namespace game
