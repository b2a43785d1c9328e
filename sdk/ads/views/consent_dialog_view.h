#pragma once
// The consent form on screen: a panel over everything else, with the form's title and message
// and one button per choice. It shows what the consent service's dialog presents and hands the
// player's press back to it ("Accept", "Decline").
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class Scene;
}

namespace sdk::ads {

class ConsentDialog;

class ConsentDialogView : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ConsentDialogView>& b);

    // Canvas order of the form: above the game's UI and above a full-screen ad.
    static constexpr int kSortOrder = 1100;

    // Builds the view's objects (a root kept across scene loads), hidden.
    static ConsentDialogView& build(engine::Scene& scene);

    engine::ObjectRef title;
    engine::ObjectRef message;
    engine::ObjectRef acceptButton;
    engine::ObjectRef declineButton;

    // Shows the form the service has on screen, or hides the view when it has none.
    void refresh();

    void Accept();
    void Decline();

  private:
    ConsentDialog* presenter() const;
    void show(const ConsentDialog& dialog);
};

}  // namespace sdk::ads
