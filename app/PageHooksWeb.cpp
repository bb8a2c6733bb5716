#include "app/Console.h"
#include "app/PageHooks.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

namespace app {
namespace {

struct Page {
  engine::Engine* engine = nullptr;
  std::unique_ptr<Console> console;
  std::function<void()> turnNow;
  std::string answer;
};

Page& page() {
  static Page p;
  return p;
}

} // namespace

void attachPage(engine::Engine& engine, const std::function<void(Console&)>& addCommands,
                const std::function<void()>& turnNow) {
  Page& p = page();
  p.engine = &engine;
  // Frames the console asks for run at once, on the fixed frame, as in a script.
  p.console = std::make_unique<Console>(engine, [&engine] { engine.step(Console::kFrame); });
  addCommands(*p.console);
  p.turnNow = turnNow;
}

} // namespace app

extern "C" {

/// One console line, or several separated by newlines (a script: no browser
/// frame runs between them, so a drive lasts exactly the frames it asks for);
/// the answer text, as the desktop console prints it.
EMSCRIPTEN_KEEPALIVE const char* parking_console(const char* line) {
  app::Page& p = app::page();
  if (!p.console) return "error: the game has not started";
  std::ostringstream out;
  // The frames a line runs are stepped, not drawn (a software-drawn frame
  // costs up to a second); the browser's next frame shows where they ended.
  auto* renderer = p.engine->system<engine::RenderSystem>();
  if (renderer) renderer->setHeld(true);
  std::istringstream script(line ? line : "");
  p.console->runScript(script, out);
  if (renderer) renderer->setHeld(false);
  p.answer = out.str();
  return p.answer.c_str();
}

/// The tab was hidden (1) or shown again (0). Hidden: held input is let go,
/// the game hears it is paused, and one turn runs at once, since the browser
/// gives a hidden tab no frames. Shown: the game hears it; it resumes nothing
/// by itself.
EMSCRIPTEN_KEEPALIVE void parking_page_hidden(int hidden) {
  app::Page& p = app::page();
  if (!p.engine) return;
  if (hidden) engine::Input::reset();
  p.engine->setApplicationPaused(hidden != 0);
  if (hidden && p.turnNow) p.turnNow();
}

} // extern "C"
