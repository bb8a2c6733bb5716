#include "world/CarParkCulling.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarParkLayout.h"

#include <algorithm>

namespace world {
namespace {

using namespace carpark;

// How far past a floor's height the camera must go before the sets change.
constexpr float kHysteresis = 0.3f;

float ceilingHeight(int k) { return kFloorHeight[k] + kCeilingHeight[k]; }

} // namespace

unsigned CarParkCulling::visibleFloors(float y) {
  unsigned bits = 0;
  int found = 0;
  for (int k = kFloors - 1; k >= 0 && found < 2; --k)
    if (kFloorHeight[k] < y) {
      bits |= 1u << k;
      ++found;
    }
  return bits;
}

unsigned CarParkCulling::visibleCeilings(float y) {
  unsigned bits = 0;
  int found = 0;
  for (int k = 0; k + 1 < kFloors && found < 2; ++k)
    if (ceilingHeight(k) > y) {
      bits |= 1u << k;
      ++found;
    }
  return bits;
}

void CarParkCulling::lateUpdate() {
  const engine::Camera* camera = engine::Camera::active(engine());
  if (!camera) return;
  // A cut-away view sees the floors as from its cut: the one it cuts into stays on.
  const float y = std::min(camera->transform().position().y, camera->cutHeight);
  // Each set shown stays while it is right for a height within the margin of the camera's; otherwise
  // (the camera is clear of the threshold, or it was put down far from where the set was taken) the
  // camera's own is taken. The ceiling the camera stands under is always drawn: a chase camera held
  // down by a ceiling stands closer under it than the margin, and one come down from the storey
  // above kept that storey's set and drew its new floor with no ceiling over it.
  const auto keep = [y](unsigned shown, unsigned (*visible)(float), unsigned needed) {
    if ((shown & needed) == needed)
      for (const float at : {y, y - kHysteresis, y + kHysteresis})
        if (visible(at) == shown) return shown;
    return visible(y);
  };
  const unsigned over = visibleCeilings(y);
  apply(keep(m_floors, visibleFloors, 0u), keep(m_ceilings, visibleCeilings, over & (~over + 1u)));
}

void CarParkCulling::apply(unsigned floorBits, unsigned ceilingBits) {
  if (floorBits == m_floors && ceilingBits == m_ceilings) return;
  m_floors = floorBits;
  m_ceilings = ceilingBits;
  for (size_t k = 0; k < floors.size(); ++k)
    if (floors[k]) floors[k]->setEnabled((floorBits >> k) & 1u);
  for (size_t k = 0; k < ceilings.size(); ++k)
    if (ceilings[k]) ceilings[k]->setEnabled((ceilingBits >> k) & 1u);
}

} // namespace world
