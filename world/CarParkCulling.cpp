#include "world/CarParkCulling.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/CarParkLayout.h"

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
  const float y = camera->transform().position().y;
  // A set is taken only when the camera is clear of every threshold by the margin both ways.
  const unsigned f = visibleFloors(y), c = visibleCeilings(y);
  const bool steady = f == visibleFloors(y - kHysteresis) && f == visibleFloors(y + kHysteresis) &&
                      c == visibleCeilings(y - kHysteresis) && c == visibleCeilings(y + kHysteresis);
  if (steady || m_floors == ~0u) apply(f, c);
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
