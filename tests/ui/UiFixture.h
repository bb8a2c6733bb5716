#pragma once
// A small interface to test against: a canvas on the reference screen and
// helpers to hang rectangles on it.
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

struct UiFixture : ::testing::Test {
  engine::Engine e;
  engine::GameObject* canvas = nullptr;

  void SetUp() override {
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
    canvas = &e.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::ensureRect(*canvas).stretch();
  }
  void TearDown() override {
    engine::Screen::setSize(1032, 600);
    engine::Screen::setInsets(0, 0, 0, 0);
  }

  /// A rectangle placed on a parent (the canvas by default): anchor point, size, position.
  engine::GameObject& box(const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = {0, 0},
                          engine::GameObject* parent = nullptr) {
    engine::GameObject& o = e.createObject(name, &(parent ? parent : canvas)->transform());
    engine::ensureRect(o).place(anchor, size, pos);
    return o;
  }
};

inline void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}
