#pragma once
// A box that paths and agents go around while it is enabled; disabling it opens the way again.
// The tile cache rebuilds the tiles it touches at once. Moving the object moves the box.
#include <cstdint>

#include <DetourTileCache.h>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class NavWorld;

class NavObstacle final : public Component {
  public:
    static void reflect(ClassBuilder<NavObstacle>& b);

    // Box in the object's own space (scaled by it).
    const Vec3& size() const { return size_; }
    void setSize(Vec3 size);
    const Vec3& centre() const { return centre_; }
    void setCentre(Vec3 centre);

  private:
    friend class NavWorld;
    void wentLive() override;
    void wentDormant() override;
    void detached() override;
    void reshape();
    NavWorld* world() const;

    Vec3 size_{1.0F};
    Vec3 centre_{0.0F};
    bool registered_ = false;
    dtObstacleRef ref_ = 0;
    std::uint64_t placedVersion_ = 0;
};

}  // namespace engine
