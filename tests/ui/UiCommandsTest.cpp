/*
 * Sends tap and ui lines to the console and compares the text that comes back. The fixture builds
 * a menu whose button is bound to a tap counter, and a full-canvas dialog that starts hidden.
 * Tests toggle panels or the button between commands, so each refusal has one cause, and the
 * counter tells whether the bound operation really ran.
 */
#include "UiFixture.h"

#include "app/Console.h"
#include "app/UiCommands.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"

#include <sstream>

namespace {

struct Tapped : engine::Behaviour {
  int taps = 0;
  void Tap() { ++taps; }
};

struct UiCommandsTest : UiFixture {
  std::unique_ptr<app::Console> console;
  Tapped* ctrl = nullptr;
  engine::Panel* dialog = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    // SetUp runs for every test, but the class name is registered only once per process, hence the
    // static flag.
    static bool bound = false;
    if (!bound) engine::ClassBinding<Tapped>("UiTapped").op("Tap", &Tapped::Tap);
    bound = true;
    e.addSystem(std::make_unique<engine::UiSystem>());
    console = std::make_unique<app::Console>(e, [this] { e.step(1.0 / 60); });
    app::addUiCommands(*console);
    ctrl = &e.createObject("Controller").addComponent<Tapped>();
    engine::GameObject& menu = e.createObject("Menu", &canvas->transform());
    engine::ensureRect(menu).stretch();
    menu.addComponent<engine::Panel>();
    engine::GameObject& play = box("PlayButton", {0.5f, 0.5f}, {200, 80}, {0, 0}, &menu);
    play.addComponent<engine::Image>().setIcon("button");
    play.addComponent<engine::Button>().bind(*ctrl, "UiTapped", "Tap");
    box("Caption", {0.5f, 0.5f}, {200, 80}, {0, 0}, &play).addComponent<engine::Label>("PLAY\nNOW");
    // Stretched over the whole canvas, so enabling its panel is enough to cover PlayButton.
    engine::GameObject& d = e.createObject("PauseAlert", &canvas->transform());
    engine::ensureRect(d).stretch();
    dialog = &d.addComponent<engine::Panel>();
    d.addComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    dialog->setEnabled(false);
    e.createObject("Plain");
  }
  // Drops the success flag on purpose of comparison by text: a tap that works prints nothing, a
  // refused one prints its error line.
  std::string run(const std::string& line) {
    std::ostringstream out;
    console->execute(line, out);
    return out.str();
  }
};

TEST_F(UiCommandsTest, TapClicksAReachableButtonAndExplainsWhyOthersCannotBeTapped) {
  EXPECT_EQ(run("tap PlayButton"), "");
  EXPECT_EQ(ctrl->taps, 1);
  dialog->setEnabled(true);
  EXPECT_EQ(run("tap PlayButton"), "error: PlayButton is covered by PauseAlert\n");
  dialog->setEnabled(false);
  // The button is a child of Menu, so hiding the parent's panel hides it while its own state stays
  // untouched.
  e.find("Menu")->getComponent<engine::Panel>()->setEnabled(false);
  EXPECT_EQ(run("tap PlayButton"), "error: PlayButton is hidden\n");
  e.find("Menu")->getComponent<engine::Panel>()->setEnabled(true);
  e.find("PlayButton")->getComponent<engine::Button>()->interactable = false;
  EXPECT_EQ(run("tap PlayButton"), "error: PlayButton is not interactable\n");
  EXPECT_EQ(run("tap Plain"), "error: Plain is not a control\n");
  EXPECT_EQ(run("tap Nothing"), "error: no object Nothing\n");
  // Still the one tap from the start: no refused tap reached the operation.
  EXPECT_EQ(ctrl->taps, 1);
}

TEST_F(UiCommandsTest, UiListsTheVisibleTreeOneLineAnObject) {
  const std::string tree = run("ui");
  // The button is centred on the 1032x600 canvas: (1032 - 200) / 2 = 416 and (600 - 80) / 2 = 260.
  EXPECT_NE(tree.find("  PlayButton [button UiTapped.Tap 0] [image button] 416,260 200x80\n"), std::string::npos) << tree;
  // The line break in the caption is printed as a backslash and an n, which keeps the object on
  // one line.
  EXPECT_NE(tree.find("[label \"PLAY\\nNOW\"]"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("PauseAlert"), std::string::npos) << tree; // hidden panels are not listed
}

} // namespace
