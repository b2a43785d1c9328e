#include "game/characters/animal_melee_hook.h"

#include "engine/core/dispatch.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/characters/animal_behaviour.h"

namespace game {

void AnimalMeleeHook::aroundMeleeDamage(const kits::MeleeStrike& strike,
                                        const std::function<void()>& kitStep) {
    // The controller's own damage may destroy what it struck: hold it weakly.
    const engine::ObjectRef struck = &strike.struck.object();
    const engine::Vec3 at = strike.hitBoxPosition;
    log().info("apply Demage 1");
    log().info(struck->name());
    kitStep();
    // Anything else struck (a fence, a crate) is one error line; the kit's damage stands.
    engine::guarded(*this, "aroundMeleeDamage", [&] {
        struck.require("struck object").get<AnimalBehaviour>().ApplyDamage(at);
    });
}

}  // namespace game
