#include "vehicle/controls/ControlLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/controls/OnScreenControls.h"
#include "vehicle/controls/SteeringWheel.h"

#include <string>

namespace vehicle {
namespace {

// Reference-layout sizes (canvas units). Thumbs rest about 40 units in from the corners.
constexpr glm::vec2 kArrowSize{150, 150};
// Pedal pictures keep their shape inside square targets: the gas is the tall one.
constexpr glm::vec2 kGasSize{200, 200};
constexpr glm::vec2 kBrakeSize{170, 170};
constexpr glm::vec2 kWheelSize{250, 250};
constexpr glm::vec2 kKnobSize{40, 40};
constexpr glm::vec2 kCentreSize{110, 110};
constexpr float kMargin = 30.0f;

engine::GameObject& child(engine::GameObject& parent, const std::string& name) {
  return parent.engine().createObject(name, &parent.transform());
}

/// A group that covers its parent and catches nothing itself.
engine::GameObject& group(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& g = child(parent, name);
  engine::ensureRect(g).stretch();
  return g;
}

/// A widget hung on a corner of its parent: `corner` (0/1, 0/1) and its pivot.
engine::GameObject& widget(engine::GameObject& parent, const std::string& name, glm::vec2 corner, glm::vec2 size,
                           glm::vec2 offset, const char* icon) {
  engine::GameObject& o = child(parent, name);
  engine::ensureRect(o).place(corner, size, offset, corner);
  auto& image = o.addComponent<engine::Image>(engine::Sprite::icon(icon));
  image.color = OnScreenControls::kFaceColour;
  image.preserveAspect = true;
  return o;
}

/// A pedal: the target keeps an invisible picture of its own to catch presses; its
/// face, standing on the target's foot, shows the pedal and catches nothing.
engine::HoldButton& pedal(engine::GameObject& parent, const std::string& name, const std::string& faceName,
                          glm::vec2 corner, glm::vec2 size, glm::vec2 offset, const char* icon) {
  engine::GameObject& o = widget(parent, name, corner, size, offset, icon);
  o.getComponent<engine::Image>()->color = glm::vec4(0.0f);
  engine::GameObject& face = child(o, faceName);
  engine::RectTransform& r = engine::ensureRect(face);
  r.stretch();
  r.setPivot({0.5f, 0.0f});
  auto& image = face.addComponent<engine::Image>(engine::Sprite::icon(icon));
  image.color = OnScreenControls::kFaceColour;
  // The picture is as square as its target, so it fills the face, and a squash flattens it.
  image.raycastTarget = false;
  return o.addComponent<engine::HoldButton>();
}

} // namespace

OnScreenControls& buildControlLayout(engine::GameObject& canvas, ControlScheme scheme, bool leftHanded) {
  // A canvas covers the screen; one made with a default-sized rectangle would
  // squeeze the controls into the middle, away from the thumbs.
  if (canvas.getComponent<engine::Canvas>()) {
    engine::RectTransform& r = engine::ensureRect(canvas);
    if (!r.parentRect()) r.stretch();
  }
  engine::GameObject& root = group(canvas, layout::kRoot);
  auto& controls = root.addComponent<OnScreenControls>();
  OnScreenControls::Widgets w;

  // Mirrored, every control hangs on the other bottom corner, offsets turned round.
  const float side = leftHanded ? -1.0f : 1.0f;
  const glm::vec2 pedalCorner{leftHanded ? 0.0f : 1.0f, 0.0f};
  const glm::vec2 bottomLeft{leftHanded ? 1.0f : 0.0f, 0.0f};

  // Right thumb (left, left-handed): brake, then gas in the corner.
  w.gas = &pedal(root, layout::kGas, layout::kGasFace, pedalCorner, kGasSize, {-kMargin * side, kMargin}, "pedal_gas");
  w.brake = &pedal(root, layout::kBrake, layout::kBrakeFace, pedalCorner, kBrakeSize,
                   {-(kMargin + kGasSize.x) * side, kMargin}, "pedal_brake");

  // Left thumb (right, left-handed): one of three steering controls. The arrows keep their
  // order on either side: the one pointing left is the left one.
  const float inner = (kMargin + kArrowSize.x + 24.0f) * side;
  w.arrowsGroup = &group(root, "ArrowButtons");
  w.steerLeft = &widget(*w.arrowsGroup, layout::kSteerLeft, bottomLeft, kArrowSize,
                        {leftHanded ? -std::abs(inner) : kMargin, kMargin}, "arrow_left")
                     .addComponent<engine::HoldButton>();
  w.steerRight = &widget(*w.arrowsGroup, layout::kSteerRight, bottomLeft, kArrowSize,
                         {leftHanded ? -kMargin : inner, kMargin}, "arrow_right")
                      .addComponent<engine::HoldButton>();

  w.wheelGroup = &group(root, "WheelControls");
  engine::GameObject& wheelObject =
      widget(*w.wheelGroup, layout::kWheel, bottomLeft, kWheelSize, {kMargin * side, kMargin}, "scheme_wheel");
  w.wheel = &wheelObject.addComponent<SteeringWheel>();
  engine::GameObject& knob = child(wheelObject, layout::kWheelKnob);
  auto& knobRect = engine::ensureRect(knob);
  knobRect.place({0.5f, 0.5f}, kKnobSize);
  auto& knobImage = knob.addComponent<engine::Image>(engine::Sprite::icon("star"));
  knobImage.color = {1.0f, 0.55f, 0.1f, 1.0f};
  knobImage.raycastTarget = false; // presses go to the wheel under it
  w.wheel->setKnob(&knobRect);

  w.tiltGroup = &group(root, "TiltControls");
  w.tiltCentre = &widget(*w.tiltGroup, layout::kTiltCentre, bottomLeft, kCentreSize, {kMargin * side, kMargin}, "scheme_tilt")
                      .addComponent<engine::HoldButton>();

  controls.setWidgets(w);
  controls.showScheme(scheme);
  return controls;
}

} // namespace vehicle
