/*
 * Plays clips on a panel inside a bare engine and checks the scale, alpha or pivot they leave
 * behind. Time moves only when a test steps the engine in fixed frames, so each result depends on
 * the frame count and not on the machine's speed.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AnimationTest : ::testing::Test {
  engine::Engine e;
  engine::GameObject* panel = nullptr;
  engine::Animation* anim = nullptr;
  void SetUp() override {
    panel = &e.createObject("Dialog");
    panel->addComponent<engine::Panel>();
    anim = &panel->addComponent<engine::Animation>();
  }
  // The added 0.5 rounds to the nearest frame, so a quotient just below 18 for 0.3 s still gives
  // 18 steps.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) e.step(kFrame);
  }
  float scale() const { return panel->transform().localScale().x; }
  float alpha() const { return engine::ensureRect(*panel).alpha(); }
};

TEST_F(AnimationTest, SharedClipsHaveShortLengths) {
  EXPECT_FLOAT_EQ(anim->clipLength("Open"), 0.25f);
  EXPECT_FLOAT_EQ(anim->clipLength("Close"), 0.2f);
  // An unknown clip is harmless: its length is 0, play returns false and nothing starts.
  EXPECT_FLOAT_EQ(anim->clipLength("Missing"), 0.0f);
  EXPECT_FALSE(anim->play("Missing"));
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, OpenEndsWholeAndVisibleCloseEndsShrunkAndClear) {
  ASSERT_TRUE(anim->play("Open"));
  EXPECT_TRUE(anim->isPlaying("Open"));
  EXPECT_FLOAT_EQ(alpha(), 0.0f); // the first values apply at once
  run(0.3);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  anim->play("Close");
  run(0.25);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(scale(), 0.85f);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesAClip) {
  anim->play("Open");
  run(0.1);
  const float midway = scale();
  e.time().setTimeScale(0.0f);
  // 120 frames pass, far more than the clip's 0.25 s, yet it must neither move nor end.
  run(2.0);
  EXPECT_TRUE(anim->isPlaying("Open"));
  EXPECT_FLOAT_EQ(scale(), midway);
  e.time().setTimeScale(1.0f);
  // With the 0.1 s played before the freeze this makes 0.3 s, enough to finish.
  run(0.2);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(AnimationTest, PageClipLeavesTheStripPivotExactly) {
  engine::GameObject& strip = e.createObject("levelRt", &panel->transform());
  engine::ensureRect(strip).setPivot({0.5f, 0.5f});
  engine::AnimationClip right;
  right.name = "Right Arrow";
  // The last argument names the child to animate, so the player on the panel moves the strip's
  // pivot.
  right.curve(engine::AnimProperty::PivotX, {{0.0f, 0.5f}, {0.4f, 1.5f}}, "levelRt");
  anim->addClip(right);
  anim->play("Right Arrow");
  run(0.2);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_GT(engine::ensureRect(strip).pivot().x, 0.5f);
  run(0.3);
  // Compared exactly, not within a tolerance: the end must be the last key's value, not a sample
  // close to it.
  EXPECT_EQ(engine::ensureRect(strip).pivot().x, 1.5f);
}

// Close ends at alpha 0 and scale 0.85; hiding and showing the panel has to undo both without Open
// being played.
TEST_F(AnimationTest, APanelShownAgainWithoutOpenIsNotLeftInvisible) {
  anim->play("Close");
  run(0.3);
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(AnimationTest, ClipAddedWhilePlayingKeepsThePlayerValid) {
  anim->play("Open");
  // Twenty additions are meant to make clip storage grow during play, which would break a player
  // that kept a pointer into storage that moved.
  for (int i = 0; i < 20; ++i) {
    engine::AnimationClip c;
    c.name = "Extra" + std::to_string(i);
    c.curve(engine::AnimProperty::PositionX, {{0, 0}, {1, 10}});
    anim->addClip(c);
  }
  run(0.3);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

} // namespace
