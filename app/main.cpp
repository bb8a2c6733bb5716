// The game's entry point: parses the command line, opens the save, builds
// the engine and runs the first scene, headless or in a window.
#include "app/AnalyticsFolder.h"
#include "app/Console.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/PageHooks.h"
#include "autopilot/Autopilot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Ahead.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/FrameLoop.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/OnDemandLoop.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/DataDir.h"
#include "engine/store/PreferenceStore.h"
#include "menu/MenuArt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Frames of the windowed game: each one steps the engine, draws, and writes
// the screenshot when its frame comes up.
class FrameRunner {
public:
  FrameRunner(engine::Engine& engine, engine::Window& window, std::string screenshot, long long screenshotFrame)
      : m_engine(engine), m_window(window), m_screenshot(std::move(screenshot)), m_shotFrame(screenshotFrame) {}

  /// One frame of dt seconds; paced to real time when `pace` (offscreen and
  /// Xvfb swaps do not wait for a display).
  void frame(double dt, bool pace) {
    const auto start = Clock::now();
    m_engine.step(dt);
    ++m_frames;
    if (!m_nextShot.empty()) {
      m_nextShotOk = m_window.writeScreenshot(m_nextShot);
      m_nextShot.clear();
    }
    if (!m_screenshot.empty() && m_frames == m_shotFrame) {
      // Read back before the swap, which may discard the back buffer.
      m_shotOk = m_window.writeScreenshot(m_screenshot);
      if (m_shotOk) engine::logInfo("screenshot of frame {} written to {}", m_frames, m_screenshot);
      m_shotTaken = true;
    }
    m_window.swap();
    const auto spent = Clock::now() - start;
    if (auto* rs = m_engine.system<engine::RenderSystem>(); rs && rs->drewLastFrame())
      rs->renderScale().frameTook(std::chrono::duration<double>(spent).count());
    if (pace) {
      const auto budget = std::chrono::duration<double>(1.0 / 60.0);
      if (spent < budget) engine::restOfFrame(std::chrono::duration<double>(budget - spent).count());
    }
  }
  /// Draws one more frame and writes it to path.
  bool shootNextFrame(const std::string& path, bool pace) {
    m_nextShot = path;
    m_nextShotOk = false;
    frame(1.0 / 60.0, pace);
    return m_nextShotOk;
  }
  bool shotTaken() const { return m_shotTaken; }
  bool shotOk() const { return m_shotOk; }
  long long frames() const { return m_frames; }

private:
  engine::Engine& m_engine;
  engine::Window& m_window;
  std::string m_screenshot;
  long long m_shotFrame;
  long long m_frames = 0;
  bool m_shotTaken = false;
  bool m_shotOk = false;
  std::string m_nextShot;
  bool m_nextShotOk = false;
};

// The window as the draw-on-demand loop sees it.
class WindowDevice : public engine::FrameDevice {
public:
  explicit WindowDevice(engine::Window& window) : m_window(window) {}
  double now() override { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }
  void present() override {
    m_window.swap();
    if (m_markFirstFrame) {
      // For the start-up bench: the wall-clock time the first frame went up.
      m_markFirstFrame = false;
      const auto wall = std::chrono::system_clock::now().time_since_epoch();
      std::fprintf(stderr, "first-frame %.6f\n", std::chrono::duration<double>(wall).count());
    }
  }
  bool waitForEvent(double seconds) override {
    if (!m_trimmed) {
      // The first rest: what start-up built and let go of is handed back to
      // the system rather than kept by the allocator for a later peak.
      m_trimmed = true;
#ifdef __GLIBC__
      malloc_trim(0);
#endif
    }
    return m_window.waitForEvent(seconds);
  }
  void sleep(double seconds) override { engine::restOfFrame(seconds); }

private:
  engine::Window& m_window;
  bool m_markFirstFrame = std::getenv("PARKING_MARK_FIRST_FRAME") != nullptr;
  bool m_trimmed = false;
};

// Console commands that reach the device: keys, and (with a GL context) a
// screenshot of the next frame.
void addDeviceCommands(app::Console& console, const std::function<bool(const std::string&)>& screenshot) {
  console.add("key", "key down|up|tap NAME", [](const app::Console::Args& a) {
    if (a.size() != 2) return app::Reply{{}, true};
    const engine::Key k = engine::Input::keyFromName(a[1]);
    if (k == engine::Key::Unknown) return app::Reply::fail("unknown key " + a[1]);
    if (a[0] == "down")
      engine::Input::injectKey(k, true);
    else if (a[0] == "up")
      engine::Input::injectKey(k, false);
    else if (a[0] == "tap")
      engine::Input::injectKeyTap(k);
    else
      return app::Reply{{}, true};
    return app::Reply::none();
  });
  console.add("render", "render", [&console](const app::Console::Args&) {
    const auto* rs = console.engine().system<engine::RenderSystem>();
    if (!rs) return app::Reply::fail("no renderer");
    const engine::RenderStats& st = rs->stats();
    return app::Reply::text(fmt::format(
        "render=drawCalls {} triangles {} opaque {} transparent {} batches {} culled {} "
        "shadows {} scale {:.3f}",
        st.drawCalls, st.triangles, st.opaqueItems, st.transparentItems, st.staticBatches, st.culled, st.shadowBlobs,
        st.renderScale));
  });
  console.add("screenshot", "screenshot FILE", [screenshot](const app::Console::Args& a) {
    if (a.size() != 1) return app::Reply{{}, true};
    if (!screenshot) return app::Reply::fail("no window to draw in (headless)");
    return screenshot(a[0]) ? app::Reply::none() : app::Reply::fail("cannot write " + a[0]);
  });
}

} // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "parking: " << error << "\n" << app::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::usageText();
    return 0;
  }
  if (options->verbose) engine::setLogLevel(engine::LogLevel::Debug);

  const std::string prefsPath = options->prefsFile.empty() ? engine::defaultPrefsPath() : options->prefsFile;
  std::optional<glm::vec4> insets;
  if (const auto& in = options->safeArea) insets = glm::vec4((*in)[0], (*in)[1], (*in)[2], (*in)[3]);

  // The game's sounds are synthesised on another core while the window and
  // the rest start; the audio system waits for them only if they are not done.
  auto sounds = engine::runAhead([] { engine::AudioClips::addGameSounds(); });
  // And the menu's painted pictures (backdrop, other games, share icon).
  auto art = engine::runAhead([] { menu::paintMenuArt(); });
  // And the sound device, which a windowed run plays on.
  if (!options->headless && options->recordSound.empty()) engine::AudioSystem::openDefaultDeviceAhead();
  // So does the save (SQLite and its journal).
  auto prefs = engine::runAhead([prefsPath] { return std::make_unique<engine::PreferenceStore>(prefsPath); });

  // A window for play; headless runs get one only to draw a requested screenshot offscreen.
  const bool wantWindow = !options->headless || !options->screenshot.empty();
  std::unique_ptr<engine::Window> window;
  if (wantWindow) {
    engine::WindowSettings ws;
    ws.width = options->width;
    ws.height = options->height;
    ws.fullscreen = options->fullscreen && !options->headless;
    ws.fallbackInsets = insets;
    ws.offscreen = options->headless;
    // The world is multisampled on its own (the quality level's samples, each frame), so the
    // interface and the stretch of a scaled world over the screen pay for one sample a pixel.
    ws.msaaSamples = 0;
    window = engine::Window::open(ws, error);
    if (!window) {
      std::cerr << "parking: " << error << "\n";
      return 1;
    }
  } else {
    engine::Screen::setSize(options->width, options->height);
    if (insets) engine::Screen::setInsets(insets->x, insets->y, insets->z, insets->w);
  }

  // On the heap: in a page the frame loop keeps it after main() returns.
  auto enginePtr = std::make_unique<engine::Engine>();
  engine::Engine& engine = *enginePtr;
  auto store = prefs.get();
  const std::string dataDir = app::analyticsFolder(*store);
  engine.setPrefs(std::move(store));
  // Input first, so every system and behaviour sees this frame's input; the
  // window's events (close, focus) arrive through it.
  engine.addSystem(std::make_unique<engine::InputSystem>(window.get()));
  engine.addSystem(std::make_unique<engine::RenderSystem>(window ? engine::RenderSystem::makeGlBackend()
                                                                 : std::make_unique<engine::NullRenderBackend>()));
  app::addGameSystems(engine, *options, dataDir);
  app::registerGame(engine);

  const std::string first = options->scene.empty() ? app::kFirstScene : options->scene;
  if (!engine.hasScene(first)) {
    std::cerr << "parking: unknown scene " << first << "\n";
    return 2;
  }
  engine.loadSceneNow(first);

  if (!window) {
    app::Console console(engine, [&engine] { engine.step(app::Console::kFrame); });
    app::addGameCommands(console);
    addDeviceCommands(console, nullptr);
    if (!options->execFile.empty()) return console.runScriptFile(options->execFile, std::cout, std::cerr);
    console.runFrames(options->frames >= 0 ? options->frames : 600);
    return 0;
  }

  // Screenshots count fixed 1/60 s frames, so frame N shows the same moment
  // on every machine; play runs on real time.
  const bool fixedFrames = !options->screenshot.empty() || !options->execFile.empty();
  // Counted frames wait for the autopilot's plans, so a script plays the same on every machine;
  // play on real time never waits for one (the car holds on its brakes meanwhile).
  autopilot::Autopilot::setWaitForPlans(fixedFrames || options->headless);
  // Those runs also draw the world at full resolution, so a picture does not
  // depend on how busy the machine is; play lets the scale follow the frame
  // time. PARKING_RENDER_SCALE (a scale, or "auto") sets it for either.
  engine::RenderScale& scale = engine.system<engine::RenderSystem>()->renderScale();
  scale.setFixed(fixedFrames ? 1.0f : 0.0f);
  if (const char* asked = std::getenv("PARKING_RENDER_SCALE"))
    scale.setFixed(std::string_view(asked) == "auto" ? 0.0f : std::strtof(asked, nullptr));
  const long long shotFrame = std::max(1, options->frames >= 0 ? options->frames : 1);
  FrameRunner runner(engine, *window, options->screenshot, shotFrame);
  const bool pace = !options->headless && options->screenshot.empty();

  int result = 0;
  if (!options->execFile.empty()) {
    // Console commands drive the real loop: every frame they run is drawn.
    app::Console console(engine, [&] { runner.frame(app::Console::kFrame, pace); });
    app::addGameCommands(console);
    addDeviceCommands(console, [&](const std::string& path) { return runner.shootNextFrame(path, pace); });
    result = console.runScriptFile(options->execFile, std::cout, std::cerr);
  } else if (!fixedFrames) {
    // Play: frames are drawn when something changes, and the loop sleeps when nothing does.
    // Everything the turns use goes with the loop (in a page it outlives main()).
    struct Play {
      std::unique_ptr<engine::Window> window;
      std::unique_ptr<engine::Engine> engine;
      std::unique_ptr<WindowDevice> device;
      std::unique_ptr<engine::OnDemandLoop> loop;
    };
    auto play = std::make_shared<Play>();
    play->device = std::make_unique<WindowDevice>(*window);
    play->loop = std::make_unique<engine::OnDemandLoop>(engine, *engine.system<engine::RenderSystem>(), *play->device);
    engine::OnDemandLoop& loop = *play->loop;
    app::attachPage(
        engine,
        [](app::Console& console) {
          app::addGameCommands(console);
          addDeviceCommands(console, nullptr);
        },
        [&loop] { loop.turn(); });
    play->window = std::move(window);
    play->engine = std::move(enginePtr);
    const long long limit = options->frames >= 0 ? options->frames : -1;
    engine::runFrameLoop(
        [&engine, &loop, limit] {
          if (engine.quitRequested() || (limit >= 0 && loop.framesRun() >= limit)) return false;
          loop.turn();
          return true;
        },
        play);
  } else {
    auto last = Clock::now();
    const long long limit = options->frames >= 0 ? options->frames : -1;
    while (!engine.quitRequested() && !runner.shotTaken() && (limit < 0 || runner.frames() < limit)) {
      const auto now = Clock::now();
      // A stall (window dragged, debugger) must not become one huge step.
      const double real = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
      last = now;
      runner.frame(fixedFrames ? app::Console::kFrame : real, pace);
    }
  }
  if (!options->screenshot.empty()) {
    if (!runner.shotTaken()) std::cerr << "parking: the run ended before frame " << shotFrame << "\n";
    if (!runner.shotOk()) return result != 0 ? result : 1;
  }
  return result;
}
