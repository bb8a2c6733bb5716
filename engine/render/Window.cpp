/*
 * Opens an SDL2 window with an OpenGL ES 3.0 context and turns its events into calls on Input,
 * Screen and a WindowEvents result. open() fills a Window::Sdl with the handles and hands it over
 * only once a context exists; its destructor undoes whatever part was opened. refreshScreen()
 * keeps the drawable size that pollEvents() uses to convert positions and readPixels() uses to
 * size its buffer, so it runs after opening, on resizes and after a fullscreen toggle. Positions
 * passed to Input are drawable pixels counted from the bottom-left.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/GlContext.h"
#include "engine/render/QualitySettings.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Letters, digits and F1 to F12 are mapped by offset, so Key must list A to Z, Num0 to Num9 and F1
// to F12 in unbroken order, as SDL does: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. A key with
// no entry gives Key::Unknown, which pollEvents() drops.
Key mapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
  case SDLK_LEFT:
    return Key::Left;
  case SDLK_RIGHT:
    return Key::Right;
  case SDLK_UP:
    return Key::Up;
  case SDLK_DOWN:
    return Key::Down;
  case SDLK_SPACE:
    return Key::Space;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return Key::Enter;
  case SDLK_ESCAPE:
    return Key::Escape;
  case SDLK_BACKSPACE:
    return Key::Backspace;
  case SDLK_TAB:
    return Key::Tab;
  case SDLK_LSHIFT:
    return Key::LeftShift;
  case SDLK_RSHIFT:
    return Key::RightShift;
  case SDLK_LCTRL:
    return Key::LeftCtrl;
  case SDLK_RCTRL:
    return Key::RightCtrl;
  case SDLK_LALT:
    return Key::LeftAlt;
  case SDLK_RALT:
    return Key::RightAlt;
  case SDLK_PAGEUP:
    return Key::PageUp;
  case SDLK_PAGEDOWN:
    return Key::PageDown;
  case SDLK_HOME:
    return Key::Home;
  case SDLK_END:
    return Key::End;
  case SDLK_INSERT:
    return Key::Insert;
  case SDLK_DELETE:
    return Key::Delete;
  case SDLK_COMMA:
    return Key::Comma;
  case SDLK_PERIOD:
    return Key::Period;
  case SDLK_MINUS:
    return Key::Minus;
  case SDLK_EQUALS:
    return Key::Equals;
  case SDLK_AC_BACK:
    return Key::Back;
  default:
    return Key::Unknown;
  }
}

std::optional<ControllerButton> mapButton(Uint8 b) {
  switch (b) {
  case SDL_CONTROLLER_BUTTON_A:
    return ControllerButton::A;
  case SDL_CONTROLLER_BUTTON_B:
    return ControllerButton::B;
  case SDL_CONTROLLER_BUTTON_X:
    return ControllerButton::X;
  case SDL_CONTROLLER_BUTTON_Y:
    return ControllerButton::Y;
  case SDL_CONTROLLER_BUTTON_BACK:
    return ControllerButton::Back;
  case SDL_CONTROLLER_BUTTON_GUIDE:
    return ControllerButton::Guide;
  case SDL_CONTROLLER_BUTTON_START:
    return ControllerButton::Start;
  case SDL_CONTROLLER_BUTTON_LEFTSTICK:
    return ControllerButton::LeftStick;
  case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
    return ControllerButton::RightStick;
  case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    return ControllerButton::LeftShoulder;
  case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    return ControllerButton::RightShoulder;
  case SDL_CONTROLLER_BUTTON_DPAD_UP:
    return ControllerButton::DpadUp;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    return ControllerButton::DpadDown;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    return ControllerButton::DpadLeft;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    return ControllerButton::DpadRight;
  default:
    return std::nullopt;
  }
}

std::optional<std::pair<ControllerAxis, bool>> mapAxis(Uint8 a) {
  // The bool: SDL's y axes grow downwards, ours upwards.
  switch (a) {
  case SDL_CONTROLLER_AXIS_LEFTX:
    return std::pair{ControllerAxis::LeftX, false};
  case SDL_CONTROLLER_AXIS_LEFTY:
    return std::pair{ControllerAxis::LeftY, true};
  case SDL_CONTROLLER_AXIS_RIGHTX:
    return std::pair{ControllerAxis::RightX, false};
  case SDL_CONTROLLER_AXIS_RIGHTY:
    return std::pair{ControllerAxis::RightY, true};
  case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    return std::pair{ControllerAxis::TriggerLeft, false};
  case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    return std::pair{ControllerAxis::TriggerRight, false};
  default:
    return std::nullopt;
  }
}

} // namespace

// Owns the SDL handles. A half-finished open() is cleaned up through it as well, so each handle
// stays null, and videoInit false, until its step has succeeded, and the destructor checks every
// one.
struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* controller = nullptr;
  SDL_Sensor* accelerometer = nullptr;
  bool videoInit = false;
  ~Sdl() {
    if (context) {
      setGlContextAvailable(false);
      // A context still current is only marked for deletion, and the driver keeps its memory.
      SDL_GL_MakeCurrent(window, nullptr);
      // The context goes before the window it was made for, and SDL_Quit() comes last because the
      // closing calls above it still need SDL running.
      SDL_GL_DeleteContext(context);
    }
    if (controller) SDL_GameControllerClose(controller);
    if (accelerometer) SDL_SensorClose(accelerometer);
    if (window) SDL_DestroyWindow(window);
    if (videoInit) SDL_Quit();
  }
};

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
  auto sdl = std::make_unique<Sdl>();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // a finger is a touch, never also a mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Over any SDL_VIDEODRIVER in the environment: headless must never show a window.
  if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  sdl->videoInit = true;
  // Optional devices: a desktop without them still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_InitSubSystem(SDL_INIT_SENSOR);

  // Allowing high DPI lets the drawable be larger than the window in points, which is why
  // refreshScreen() asks SDL for both sizes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Ask for multisampling first; a driver that refuses gets a plain context.
  for (int samples : {settings.msaaSamples, 0}) {
    // Attributes must be set before the window is created, since they choose its pixel format; the
    // reset makes each attempt start from SDL's defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    sdl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(64, settings.width), std::max(64, settings.height), flags);
    if (sdl->window) sdl->context = SDL_GL_CreateContext(sdl->window);
    if (sdl->context) break;
    // Kept from the latest failed attempt. After a refused first attempt the text remains even if
    // the second succeeds, so callers must judge by the returned pointer.
    error = SDL_GetError();
    if (sdl->window) SDL_DestroyWindow(sdl->window);
    sdl->window = nullptr;
    // With msaaSamples 0 the first attempt was already the plain one, so an identical second try
    // is skipped.
    if (samples == 0) break;
  }
  if (!sdl->context) {
    error = "cannot open an OpenGL ES 3.0 window: " + error;
    return nullptr;
  }
  SDL_GL_MakeCurrent(sdl->window, sdl->context);
  SDL_GL_SetSwapInterval(1);
  setGlContextAvailable(true);
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  logInfo("render: {} ({}), {}x multisampling", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)), samples);

  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sdl->accelerometer = SDL_SensorOpen(i);
      break;
    }

  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<Window> w(new Window());
  w->m_sdl = std::move(sdl);
  w->m_settings = settings;
  w->m_fullscreen = settings.fullscreen;
  w->refreshScreen();
  return w;
}

Window::~Window() = default;

// Reads both sizes afresh and passes them on to Screen. With a 1032 x 600 point window and a 2064
// x 1200 drawable the scale is 2, so a left inset of 44 points becomes 88 pixels.
void Window::refreshScreen() {
  int dw = 1, dh = 1, ww = 1, wh = 1;
  SDL_GL_GetDrawableSize(m_sdl->window, &dw, &dh);
  SDL_GetWindowSize(m_sdl->window, &ww, &wh);
  m_drawableW = std::max(1, dw);
  m_drawableH = std::max(1, dh);
  Screen::setSize(m_drawableW, m_drawableH);
  // SDL 2 reports no display cut-outs (a page reports its CSS safe area
  // itself); the simulated notch is given in window points and scaled to
  // drawable pixels like everything else.
  if (const auto reported = Screen::reportedInsets(); reported || m_settings.fallbackInsets) {
    // What the platform reports wins over the simulated notch. The order is left, top, right,
    // bottom: x and z take the horizontal scale, y and w the vertical.
    const glm::vec4 in = reported ? *reported : *m_settings.fallbackInsets;
    const float sx = static_cast<float>(m_drawableW) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(m_drawableH) / static_cast<float>(std::max(1, wh));
    Screen::setInsets(in.x * sx, in.y * sy, in.z * sx, in.w * sy);
  } else {
    Screen::setInsets(0, 0, 0, 0);
  }
}

// Rounds up to whole milliseconds: 0.0163 s waits 17 ms, and 0.0002 s waits 1 ms where rounding
// down would give 0 and turn the caller's loop into a busy one. The clamp treats negative times as
// 0 and caps a wait at one hour, which also keeps the product within int.
bool Window::waitForEvent(double seconds) {
  const int ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000.0));
  return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

// Empties the SDL queue and returns the window changes summed up; input goes straight to Input in
// the order it arrived. When one poll holds both a pause and a return, the later one decides
// out.paused, and with neither it stays unset.
WindowEvents Window::pollEvents() {
  WindowEvents out;
  // Insets the platform reports can change without a resize (a page turned round).
  if (Screen::reportedInsets()) refreshScreen();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_sdl->window, &ww, &wh);
  // Mouse positions come in window points, touches normalised; both become
  // drawable pixels from the bottom-left.
  const auto mousePixel = [&](int x, int y) {
    const float sx = static_cast<float>(m_drawableW) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(m_drawableH) / static_cast<float>(std::max(1, wh));
    // For a 1032 x 600 window with a 2064 x 1200 drawable, the mouse at (100, 50) becomes (200,
    // 1100): y is flipped after scaling.
    return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(m_drawableH) - static_cast<float>(y) * sy);
  };
  const auto fingerPixel = [&](float x, float y) {
    return glm::vec2(x * static_cast<float>(m_drawableW), (1.0f - y) * static_cast<float>(m_drawableH));
  };
  // SDL's finger ids are 64 bits wide; the low 30 bits fit an int and are never negative. Down,
  // move and up must all use this so that they name the same finger.
  const auto fingerId = [](SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); };
  const auto mouseButton = [](Uint8 b) {
    // Left, right and middle are 0, 1 and 2, unlike SDL's own numbering; other buttons give -1,
    // which is still passed to injectMouseButton().
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        refreshScreen();
        out.resized = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        out.paused = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        out.paused = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // A desktop window without focus still plays (as a phone app in front
        // does); only what was held is let go.
        out.focusLost = true;
        break;
      default:
        break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      out.paused = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.paused = false;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Holding the key down must not flip fullscreen back and forth, so repeats are left out. The
      // toggling press is not swallowed: F11 or Enter still reaches Input below.
      if (down && !e.key.repeat) {
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) toggleFullscreen();
      }
      if (e.key.repeat) break;
      const Key k = mapKey(e.key.keysym.sym);
      if (k != Key::Unknown) Input::injectKey(k, down);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::injectMouseMove(mousePixel(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) {
        // Moves the pointer first so that the press or release counts at its own position, even
        // when no motion event came before.
        Input::injectMouseMove(mousePixel(e.button.x, e.button.y));
        Input::injectMouseButton(mouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL:
      Input::injectMouseWheel(e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
      Input::injectTouchDown(fingerId(e.tfinger.fingerId), fingerPixel(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      Input::injectTouchMove(fingerId(e.tfinger.fingerId), fingerPixel(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      Input::injectTouchUp(fingerId(e.tfinger.fingerId), fingerPixel(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_SENSORUPDATE:
      if (m_sdl->accelerometer && e.sensor.which == SDL_SensorGetInstanceID(m_sdl->accelerometer)) {
        // SDL reports m/s^2 as the device pushes back (+z lying face up); the game reads gravity in g.
        const float* d = e.sensor.data;
        // Lying face up, SDL's (0, 0, 9.80665) becomes (0, 0, -1).
        Input::injectAcceleration(-glm::vec3(d[0], d[1], d[2]) / SDL_STANDARD_GRAVITY);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // One controller is used at a time; others are ignored while it is open. Here which is a
      // device index, whereas the removal event carries an instance id, hence the different lookup
      // there.
      if (!m_sdl->controller) {
        m_sdl->controller = SDL_GameControllerOpen(e.cdevice.which);
        if (m_sdl->controller) Input::injectControllerConnected(true);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (m_sdl->controller &&
          e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_sdl->controller))) {
        SDL_GameControllerClose(m_sdl->controller);
        m_sdl->controller = nullptr;
        Input::injectControllerConnected(false);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto a = mapAxis(e.caxis.axis)) {
        // A stick pushed fully up reads about -32767, which becomes -1 and is then negated to 1.
        // Triggers rest at 0 and reach 1.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        Input::injectControllerAxis(a->first, a->second ? -v : v);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = mapButton(e.cbutton.button)) Input::injectControllerButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
    }
  }
  return out;
}

void Window::swap() { SDL_GL_SwapWindow(m_sdl->window); }

void Window::toggleFullscreen() {
  m_fullscreen = !m_fullscreen;
  SDL_SetWindowFullscreen(m_sdl->window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  refreshScreen();
}

void Window::setSize(int width, int height) {
  SDL_SetWindowSize(m_sdl->window, std::max(64, width), std::max(64, height));
}

// Needs the window's context current and reads the framebuffer bound at the time, at the size
// refreshScreen() last found.
std::vector<uint8_t> Window::readPixels() const {
  const auto w = static_cast<size_t>(m_drawableW), h = static_cast<size_t>(m_drawableH);
  std::vector<uint8_t> raw(w * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_drawableW, m_drawableH, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run from the bottom; images from the top.
  std::vector<uint8_t> out(raw.size());
  // With 600 rows, output row 0 is copied from GL row 599 and output row 599 from GL row 0.
  for (size_t y = 0; y < h; ++y)
    std::copy_n(raw.begin() + static_cast<long>((h - 1 - y) * w * 4), w * 4,
                out.begin() + static_cast<long>(y * w * 4));
  // Blending can leave any alpha in the framebuffer; without this, parts of a saved picture could
  // come out see-through.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255; // the window is opaque
  return out;
}

bool Window::writeScreenshot(const std::string& path) const {
  return writePng(path, m_drawableW, m_drawableH, readPixels());
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The product is taken in size_t because 65536 x 65536 would overflow int. A longer buffer is
  // accepted and its surplus ignored; a shorter one would be read past its end.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    logError("render: no picture to write to {}", path);
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    logError("render: cannot write {}: {}", path, image.message);
    return false;
  }
  return true;
}

} // namespace engine
