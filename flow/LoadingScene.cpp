#include "flow/LoadingScene.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "flow/Loading.h"

#include <string>
#include <vector>

namespace flow {
namespace {

engine::GameObject& child(engine::Engine& engine, const char* name, engine::GameObject& parent) {
  engine::GameObject& o = engine.createObject(name, &parent.transform());
  engine::ensureRect(o);
  return o;
}

engine::Image& image(engine::GameObject& o, const char* icon, glm::vec4 color) {
  auto& img = o.addComponent<engine::Image>();
  if (*icon) img.setIcon(icon);
  img.color = color;
  img.raycastTarget = false;
  return img;
}

constexpr float kRoadBottom = 60.0f;
constexpr float kRoadHeight = 150.0f;
constexpr float kRoadTop = kRoadBottom + kRoadHeight;
constexpr int kLoadingCars = 3;
// The loop runs from this far left of the road's middle to as far right: past
// the edges of screens up to 1600 units wide, the widest a phone gives.
constexpr float kLoopHalfWidth = 900.0f;
constexpr float kLoopSeconds = 5.4f;

// A road across the lower third with a car driving along it: the screen is
// alive while the course loads.
void buildRoad(engine::Engine& engine, engine::GameObject& canvas) {
  auto& road = child(engine, "Road", canvas);
  engine::ensureRect(road).setAnchors({0, 0}, {1, 0});
  engine::ensureRect(road).setPivot({0.5f, 0});
  engine::ensureRect(road).setSizeDelta({0, kRoadHeight});
  engine::ensureRect(road).setAnchoredPosition({0, kRoadBottom});
  image(road, "", {0.22f, 0.25f, 0.29f, 1});
  for (int i = 0; i < 2; ++i) {
    auto& edge = child(engine, i == 0 ? "KerbTop" : "KerbBottom", road);
    engine::ensureRect(edge).setAnchors({0, i == 0 ? 1.0f : 0.0f}, {1, i == 0 ? 1.0f : 0.0f});
    engine::ensureRect(edge).setSizeDelta({0, 8});
    image(edge, "", {0.95f, 0.95f, 0.95f, 1});
  }
  for (int i = 0; i < 14; ++i) {
    auto& dash = child(engine, "Dash", road);
    engine::ensureRect(dash).place({static_cast<float>(i) / 13.0f, 0.5f}, {56, 8});
    image(dash, "", {1.0f, 0.82f, 0.2f, 1});
  }
  // Three cars, evenly spaced round one loop, so whichever moment the course
  // takes to load (and however wide the screen) at least one is on the road.
  engine::AnimationClip drive;
  drive.name = "Drive";
  drive.loop = true;
  for (int i = 0; i < kLoadingCars; ++i) {
    const std::string name = i == 0 ? "LoadingCar" : "LoadingCar" + std::to_string(i);
    auto& car = child(engine, name.c_str(), road);
    engine::ensureRect(car).place({0.5f, 0.5f}, {190, 95}, {0, -14});
    image(car, "car", glm::vec4(1));
    // Each car starts a third of the loop further on, drives to the loop's
    // right end, jumps (off screen) to its left end and drives on.
    const float start = -kLoopHalfWidth + 2.0f * kLoopHalfWidth * static_cast<float>(i) / kLoadingCars;
    const float toEnd = (kLoopHalfWidth - start) / (2.0f * kLoopHalfWidth) * kLoopSeconds;
    std::vector<engine::Keyframe> keys{{0.0f, start}, {toEnd, kLoopHalfWidth}};
    if (toEnd < kLoopSeconds) {
      keys.push_back({toEnd + 1e-3f, -kLoopHalfWidth});
      keys.push_back({kLoopSeconds, start});
    }
    drive.curve(engine::AnimProperty::PositionX, std::move(keys), name, false);
  }
  auto& anim = road.addComponent<engine::Animation>();
  anim.addClip(drive);
  anim.play("Drive");
}

} // namespace

void buildLoadingScene(engine::Engine& engine) {
  auto& canvas = engine.createObject("LoadingCanvas");
  canvas.addComponent<engine::Canvas>();
  engine::ensureRect(canvas).stretch();

  auto& background = child(engine, "Background", canvas);
  engine::ensureRect(background).stretch();
  image(background, "", {0.12f, 0.17f, 0.24f, 1});
  auto& glow = child(engine, "Glow", canvas);
  // The lighter sky ends on the road's upper kerb on every screen shape, so
  // the label above the road always stands on it.
  engine::ensureRect(glow).stretch();
  engine::ensureRect(glow).setOffsetMin({0, kRoadTop});
  image(glow, "", {0.2f, 0.3f, 0.42f, 1});

  auto& title = child(engine, "Title", canvas);
  engine::ensureRect(title).place({0.5f, 1}, {800, 90}, {0, -130});
  auto& titleText = title.addComponent<engine::Label>("CAR PARKING");
  titleText.fontSize = 72;
  titleText.outline = true;
  auto& stars = child(engine, "Stars", canvas);
  engine::ensureRect(stars).place({0.5f, 1}, {240, 70}, {0, -215});
  image(stars, "stars3", glm::vec4(1));

  buildRoad(engine, canvas);

  // The dots grow to the right of a fixed start, so the word stays put.
  auto& label = child(engine, "loadingText", canvas);
  engine::ensureRect(label).place({0.5f, 0}, {220, 50}, {-80, 250}, {0, 0.5f});
  auto& text = label.addComponent<engine::Label>("Loading");
  text.fontSize = 40;
  text.alignment = engine::Label::Align::Left;

  auto& controller = engine.createObject("Loading");
  auto& loading = controller.addComponent<Loading>();
  loading.loadingText = &text;
}

} // namespace flow
