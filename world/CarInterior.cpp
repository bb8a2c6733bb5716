#include "world/CarInterior.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/TextRenderer.h"
#include "vehicle/VehicleController.h"
#include "vehicle/controls/InCarCamera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace world {
namespace {

using engine::Mesh;

constexpr glm::vec4 kTrim{0.13f, 0.13f, 0.14f, 1.0f};
constexpr glm::vec4 kDash{0.09f, 0.09f, 0.1f, 1.0f};
constexpr glm::vec4 kMirrorGlass{0.36f, 0.42f, 0.5f, 1.0f};
constexpr glm::vec4 kLining{0.52f, 0.52f, 0.5f, 1.0f};
// The display's pixels and size (m).
constexpr int kScreenW = 256;
constexpr int kScreenH = 112;
constexpr float kScreenWidth = 0.24f;
constexpr float kScreenHeight = kScreenWidth * kScreenH / kScreenW;
// Steering wheel: radius and rim thickness (m); its turn for the wheels at full lock (degrees).
constexpr float kWheelRadius = 0.17f;
constexpr float kRim = 0.022f;
constexpr float kWheelTurnAtLock = 450.0f;

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

/// The display sits where the driver sees it just over the wheel's rim, whatever the car's height.
/// In a low car it stands on the dash rather than sink into it.
float displayHeight(const CabinShape& c) {
  return std::max(c.eye.y - 0.19f, c.belt + 0.05f + kScreenHeight / 2 + 0.03f);
}

/// A bar of square section `thick` from a to b.
void bar(Mesh& m, glm::vec3 a, glm::vec3 b, float thick, glm::vec4 colour = glm::vec4(1.0f)) {
  const glm::vec3 d = b - a;
  const float len = glm::length(d);
  if (len < 1e-4f) return;
  const glm::vec3 z = d / len;
  glm::vec3 x = glm::cross(glm::vec3(0, 1, 0), z);
  x = glm::length(x) < 1e-3f ? glm::vec3(1, 0, 0) : glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  glm::mat4 t(1.0f);
  t[0] = glm::vec4(x, 0);
  t[1] = glm::vec4(y, 0);
  t[2] = glm::vec4(z, 0);
  t[3] = glm::vec4((a + b) * 0.5f, 1);
  m.merge(Mesh::box({thick, thick, len}, colour), t);
}

std::shared_ptr<engine::Material> material(glm::vec4 colour, float gloss, float emission = 0.0f) {
  auto m = engine::Material::create("Standard", colour);
  m->setGlossiness(gloss);
  m->setEmission(emission);
  return m;
}

// Dashboard, pillars, roof edge, door tops and mirrors (dark trim), the bonnet
// and mirror housings (paint) and the mirrors' glass: one submesh each.
std::shared_ptr<const Mesh> shellMesh(const CabinShape& c) {
  const glm::vec3 e = c.eye;
  const float halfCabin = c.cabinWidth / 2;
  Mesh trim;
  // The dashboard: from a hand's breadth in front of the wheel to the
  // windscreen's foot, its top low enough that the bonnet shows beyond it.
  const float dashTop = c.belt + 0.05f;
  const float dashBack = e.z + 0.5f;
  trim.merge(Mesh::bevelledBox({c.cabinWidth, 0.3f, c.screenBaseZ - dashBack}, 0.04f, kDash),
             at({0, dashTop - 0.15f, (dashBack + c.screenBaseZ) / 2}));
  // The instrument hood over the display in front of the driver.
  // A slim visor over the display, which stands on a stalk so the bonnet shows round it.
  const float display = displayHeight(c);
  trim.merge(Mesh::bevelledBox({0.3f, 0.03f, 0.12f}, 0.012f, kDash), at({e.x, display + 0.065f, e.z + 0.8f}));
  trim.merge(Mesh::box({0.27f, kScreenHeight + 0.03f, 0.03f}, kDash), at({e.x, display, e.z + 0.785f}));
  bar(trim, {e.x, dashTop - 0.05f, e.z + 0.8f}, {e.x, display, e.z + 0.8f}, 0.05f, kDash);
  // Thin windscreen pillars, following the rake from the dash to the roof.
  // The cabin is drawn a little roomier than the body outside (which is hidden
  // meanwhile): the windscreen's top a little higher and further forward, so the
  // roof's edge stands where a real one would, well up in the view.
  const float roof = c.roof + 0.06f;
  const float screenTop = c.screenTopZ + 0.15f;
  for (float sx : {-1.0f, 1.0f}) {
    bar(trim, {sx * (halfCabin - 0.03f), c.belt, c.screenBaseZ - 0.02f}, {sx * (halfCabin - 0.06f), roof, screenTop},
        0.045f, kTrim);
    // The door's top edge and its trim panel down to the seat.
    trim.merge(Mesh::box({0.06f, 0.05f, c.screenBaseZ - e.z + 0.6f}, kTrim),
               at({sx * (halfCabin + 0.01f), c.belt + 0.02f, (c.screenBaseZ + e.z - 0.6f) / 2}));
    trim.merge(Mesh::box({0.04f, 0.35f, c.screenBaseZ - e.z + 0.6f}, kDash),
               at({sx * (halfCabin + 0.03f), c.belt - 0.16f, (c.screenBaseZ + e.z - 0.6f) / 2}));
  }
  // The roof's lining over the driver, light as cloth, and its dark front edge.
  trim.merge(Mesh::box({c.cabinWidth, 0.05f, screenTop - e.z + 0.2f}, kLining),
             at({0, roof + 0.025f, (screenTop + e.z - 0.2f) / 2}));
  trim.merge(Mesh::box({c.cabinWidth - 0.08f, 0.03f, 0.1f}, kTrim), at({0, roof - 0.01f, screenTop - 0.05f}));
  // The inside mirror on its stem.
  const glm::vec3 mirror{0.0f, roof - 0.08f, screenTop - 0.1f};
  bar(trim, mirror + glm::vec3(0, 0.03f, 0), {0.0f, roof, screenTop - 0.07f}, 0.018f, kTrim);
  trim.merge(Mesh::bevelledBox({0.2f, 0.06f, 0.03f}, 0.012f, kTrim), at(mirror));

  Mesh paint;
  // The bonnet from the windscreen's foot to the nose: it tells the driver where the car ends.
  const float front = c.length / 2;
  paint.merge(Mesh::bevelledBox({c.width - 0.06f, 0.12f, front - c.screenBaseZ + 0.1f}, 0.05f),
              at({0, c.belt - 0.06f, (front + c.screenBaseZ - 0.1f) / 2}));
  // Wing mirror housings on the doors.
  const glm::vec3 wing[2] = {{-(c.width / 2 + 0.06f), c.belt + 0.09f, c.screenTopZ - 0.02f},
                             {c.width / 2 + 0.06f, c.belt + 0.09f, c.screenTopZ - 0.02f}};
  for (const glm::vec3& w : wing) paint.merge(Mesh::bevelledBox({0.17f, 0.11f, 0.09f}, 0.025f), at(w));

  Mesh glass;
  for (const glm::vec3& w : wing) glass.merge(Mesh::box({0.14f, 0.085f, 0.01f}), at(w - glm::vec3(0, 0, 0.048f)));
  glass.merge(Mesh::box({0.18f, 0.044f, 0.01f}), at(mirror - glm::vec3(0, 0, 0.016f)));

  auto m = std::make_shared<Mesh>(std::move(trim));
  m->mergeAsSubmesh(paint);
  m->mergeAsSubmesh(glass);
  return m;
}

// The wheel in its own plane (x right, y up), facing the driver (-z).
std::shared_ptr<const Mesh> wheelMesh() {
  Mesh rim;
  constexpr int kSegments = 20;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    bar(rim, kWheelRadius * glm::vec3(std::cos(a0), std::sin(a0), 0),
        kWheelRadius * glm::vec3(std::cos(a1), std::sin(a1), 0), kRim);
  }
  // Three spokes (left, right and down) and the hub, with a light mark at the top of the rim to show the turn.
  for (float a : {0.0f, 3.14159265f, -1.5707963f}) bar(rim, {0, 0, 0}, kWheelRadius * glm::vec3(std::cos(a), std::sin(a), 0), 0.02f);
  rim.merge(Mesh::cylinder(0.055f, 0.05f, 14),
            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
  Mesh mark;
  mark.merge(Mesh::box({0.03f, kRim * 1.1f, kRim * 1.1f}), at({0, kWheelRadius, 0}));
  auto m = std::make_shared<Mesh>(std::move(rim));
  m->mergeAsSubmesh(mark);
  return m;
}

} // namespace

CarInterior& CarInterior::build(engine::GameObject& car, const CabinShape& c) {
  engine::Engine& e = car.engine();
  auto& root = e.createObject(kRootName, &car.transform());
  auto& shell = e.createObject("Cabin", &root.transform());
  auto& shellR = shell.addComponent<engine::MeshRenderer>(shellMesh(c), material(kTrim, 0.15f));
  shellR.setSharedMaterials({material(glm::vec4(1.0f), 0.15f), material(c.paint, 0.6f), material(kMirrorGlass, 0.9f, 0.1f)});
  shellR.setCastShadows(false);

  // The wheel leans back towards the driver; its rim turns about the column.
  auto& column = e.createObject("SteeringColumn", &root.transform());
  column.transform().setLocalPosition(c.eye + glm::vec3(0.0f, -0.35f, 0.55f));
  column.transform().setLocalEulerAngles({-28.0f, 0.0f, 0.0f});
  auto& rim = e.createObject("SteeringRim", &column.transform());
  auto& rimR = rim.addComponent<engine::MeshRenderer>(wheelMesh(), material(kTrim, 0.3f));
  rimR.setSharedMaterials({material({0.08f, 0.08f, 0.085f, 1.0f}, 0.35f), material({0.85f, 0.85f, 0.8f, 1.0f}, 0.3f)});
  rimR.setCastShadows(false);

  // The display in the middle of the dash, tilted back to face the driver.
  auto& display = e.createObject("DashDisplay", &root.transform());
  // Behind the wheel, just over its rim, tilted back to face the driver.
  display.transform().setLocalPosition({c.eye.x, displayHeight(c), c.eye.z + 0.76f});
  display.transform().setLocalEulerAngles({-72.0f, 0.0f, 0.0f});
  auto screenMaterial = engine::Material::create("Standard", glm::vec4(1.0f));
  screenMaterial->setEmission(1.0f);
  screenMaterial->setGlossiness(0.0f);
  auto screen = std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>{0, 0, 0, 255});
  screenMaterial->setTexture(screen);
  display.addComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(Mesh::plane(kScreenWidth, kScreenHeight)),
                                            screenMaterial)
      .setCastShadows(false);

  auto& interior = car.addComponent<CarInterior>();
  interior.m_root = &root;
  interior.m_rim = &rim.transform();
  interior.m_screen = screen;
  interior.refreshDisplay(0, false);
  root.setActive(false);
  return interior;
}

void CarInterior::show(bool on) {
  m_showing = on;
  if (m_root) m_root->setActive(on);
  if (m_body) m_body->setEnabled(!on);
}

void CarInterior::refreshDisplay(int kmh, bool reverse) {
  const std::string text = std::to_string(kmh) + (reverse ? " R" : " D");
  if (text == m_display || !m_screen) return;
  m_display = text;
  engine::Bitmap b(kScreenW, kScreenH);
  b.fill([](glm::vec2) { return -1.0f; }, {0.03f, 0.05f, 0.08f, 1.0f});
  auto& fonts = engine::TextRenderer::instance();
  const engine::Bitmap speed = fonts.render(std::to_string(kmh), 64, true);
  const engine::Bitmap unit = fonts.render("km/h", 20, true);
  const engine::Bitmap gear = fonts.render(reverse ? "R" : "D", 64, true);
  // Speed on the left in white, the gear in a box on the right: amber R, green D.
  const glm::vec4 gearColour = reverse ? glm::vec4(1.0f, 0.62f, 0.1f, 1.0f) : glm::vec4(0.35f, 0.95f, 0.45f, 1.0f);
  b.blit(speed, 118 - speed.width, (kScreenH - speed.height) / 2 - 8, {0.95f, 0.97f, 1.0f, 1.0f});
  b.blit(unit, 118 - unit.width, kScreenH - unit.height - 10, {0.6f, 0.7f, 0.8f, 1.0f});
  b.fill([](glm::vec2 p) {
           const glm::vec2 d = glm::abs(p - glm::vec2(192, 56)) - glm::vec2(40, 42);
           return std::max(d.x, d.y);
         },
         gearColour * glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
  b.blit(gear, 192 - gear.width / 2, 56 - gear.height / 2, gearColour);
  m_screen->setPixels(b.width, b.height, std::move(b.rgba));
}

void CarInterior::lateUpdate() {
  if (!m_car) m_car = gameObject().getComponent<vehicle::VehicleController>();
  if (!m_body) m_body = gameObject().getComponent<engine::MeshRenderer>();
  if (!m_camera)
    if (engine::Transform* t = transform().find(vehicle::kInCarCameraName))
      m_camera = t->gameObject().getComponent<engine::Camera>();
  const bool inCar = m_camera && m_camera->enabled();
  if (inCar != m_showing) show(inCar);
  if (!m_showing || !m_car) return;
  const float lock = std::max(m_car->settings().maxSteerAngle, 1.0f);
  m_wheelDegrees = m_car->steerAngle() / lock * kWheelTurnAtLock;
  if (m_rim) m_rim->setLocalRotation(glm::angleAxis(glm::radians(-m_wheelDegrees), glm::vec3(0, 0, 1)));
  refreshDisplay(static_cast<int>(std::lround(std::abs(m_car->forwardSpeedKmh()))), m_car->targetGear() < 0);
}

} // namespace world
