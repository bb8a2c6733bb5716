#pragma once
// Draws only the floors and ceilings a camera in the car park can see. From
// any point a floor's surface hides every floor below it, and a ceiling every
// ceiling above, but the renderer would still fill them all; so only the two
// nearest below the camera (the second shows at the foot of a ramp) and the
// two nearest above it stay on. The sets change only when the camera has
// moved a little past a floor's height, so a camera hovering at one does not
// switch them every frame (but at once when they are not right for anywhere
// near the camera, or leave out the ceiling the camera stands under). They are not static renderers, so switching them
// leaves the static batches alone. A cut-away camera counts as standing at
// its cut height: what is over the cut is not drawn anyway.
#include "engine/core/Behaviour.h"

#include <array>

namespace engine {
class MeshRenderer;
}

namespace world {

class CarParkCulling : public engine::Behaviour {
public:
  /// Floor k's surface and the ceiling over floor k (none over the top deck).
  std::array<engine::MeshRenderer*, 4> floors{};
  std::array<engine::MeshRenderer*, 3> ceilings{};

  /// Which floors' surfaces and ceilings show for a camera at height y (bit k set: shown).
  static unsigned visibleFloors(float y);
  static unsigned visibleCeilings(float y);

  void lateUpdate() override;

private:
  void apply(unsigned floorBits, unsigned ceilingBits);
  unsigned m_floors = ~0u;
  unsigned m_ceilings = ~0u;
};

} // namespace world
