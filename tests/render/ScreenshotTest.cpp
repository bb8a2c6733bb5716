// The GL renderer on a real (offscreen) context: a small scene drawn, read
// back and checked where things must show; the PNG writer round trip.
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/image/ImageDecoder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "tests/render/BoxScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace {

using namespace engine;

constexpr int kW = 320, kH = 200;

struct Rgb {
  int r, g, b;
};

class ScreenshotTest : public ::testing::Test {
protected:
  // Opens one window for the whole suite. A failure is kept as text instead of failing here, so
  // machines without a GL context skip the tests.
  static void SetUpTestSuite() {
    // The last argument, 0, keeps a driver already set in the environment. This has to happen
    // before the window is opened, when SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.width = kW;
    s.height = kH;
    s.offscreen = true;
    std::string error;
    s_window = Window::open(s, error);
    if (!s_window) s_error = error;
  }
  // Closes the window while the test program is still running; left to the static pointer, that
  // would happen during exit.
  static void TearDownTestSuite() { s_window.reset(); }
  void SetUp() override {
    if (!s_window) GTEST_SKIP() << "no GL context: " << s_error;
    // Needs the context of the open window, hence after the skip. Most tests move this backend
    // into their RenderSystem, so it can be used once per test.
    backend = RenderSystem::makeGlBackend();
    ASSERT_NE(backend, nullptr);
  }

  // The pixels are rows from the top, four bytes each. In a 320 wide picture, (35, 25) starts at
  // byte (25 * 320 + 35) * 4 = 32140. The position is not checked against the buffer's size.
  Rgb at(const std::vector<uint8_t>& px, int x, int yFromTop) const {
    const size_t i =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(s_window->drawableWidth()) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }

  // Shared by all tests of the suite, so a test that changes the window has to put it back.
  static inline std::unique_ptr<Window> s_window;
  static inline std::string s_error;
  std::unique_ptr<RenderBackend> backend;
};

TEST_F(ScreenshotTest, SceneShowsWhereExpected) {
  Engine e;
  auto& r = scenes::buildBoxScene(e);
  r.setCastShadows(true);

  RenderSystem rs(std::move(backend));
  ASSERT_TRUE(rs.drawing());
  // The overlay: a green quad top-left, and a blue one clipped to its left half.
  rs.overlay().push_back({{10, 10}, {60, 40}, {0, 0}, {1, 1}, {0, 1, 0, 1}, nullptr, {0, 0, -1, 0}});
  rs.overlay().push_back({{100, 10}, {200, 40}, {0, 0}, {1, 1}, {0, 0, 1, 1}, nullptr, {100, 10, 50, 30}});
  rs.render(e);
  const std::vector<uint8_t> px = s_window->readPixels();
  const int w = s_window->drawableWidth(), h = s_window->drawableHeight();
  if (const char* keep = std::getenv("PARKING_KEEP_SHOTS")) writePng(std::string(keep) + "/render-scene.png", w, h, px);
  ASSERT_EQ(px.size(), static_cast<size_t>(w * h * 4));

  // Not blank: many different colours (shading, fog, edges).
  std::set<int> colours;
  for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 12u);

  // The red box sits in the middle of the view.
  const Rgb mid = at(px, w / 2, h / 2);
  EXPECT_GT(mid.r, 100);
  EXPECT_LT(mid.g, mid.r / 2);
  // The sky above, the grey ground below.
  const Rgb sky = at(px, w - 5, 5);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 150);
  // Deeper overhead than near the horizon.
  const Rgb nearHorizon = at(px, w - 5, h / 4);
  EXPECT_LT(sky.r + 15, nearHorizon.r);
  const Rgb floor = at(px, w / 2, h - 4);
  EXPECT_NEAR(floor.r, floor.b, 25);
  EXPECT_LT(floor.r, 160);

  // The overlay: green where its quad is; blue only inside the clip.
  const Rgb green = at(px, 35, 25);
  EXPECT_GT(green.g, 240);
  EXPECT_LT(green.r, 20);
  const Rgb clipped = at(px, 125, 25);
  EXPECT_GT(clipped.b, 240);
  EXPECT_LT(clipped.r, 20);
  const Rgb outside = at(px, 175, 25);
  EXPECT_FALSE(outside.b > 240 && outside.r < 20 && outside.g < 20);
  EXPECT_TRUE(rs.overlay().empty());
  EXPECT_EQ(rs.stats().shadowBlobs, 1);
}

TEST_F(ScreenshotTest, BlobShadowDarkensTheGroundBesideItsCaster) {
  Engine e;
  auto& cam = e.createObject("Cam");
  cam.transform().setPosition({0, 8, -1});
  cam.transform().lookAt({0, 0, 0});
  const Camera& view = cam.addComponent<Camera>();
  auto& sun = e.createObject("Sun");
  // Light from straight above keeps the blob centred under the box, so it shows on both sides
  // alike.
  sun.transform().setEulerAngles({90, 0, 0}); // straight down: no lean
  sun.addComponent<Light>();
  e.createObject("Ground")
      .addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::plane(40, 40)),
                                  Material::create("Standard", glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)))
      .setStatic(true);
  auto& box = e.createObject("Box");
  box.transform().setPosition({0, 0.5f, 0});
  auto& caster = box.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box({1.5f, 1, 1.5f})),
                                                Material::create("Standard", glm::vec4(0.9f, 0.1f, 0.1f, 1.0f)));
  RenderSystem rs(std::move(backend));
  const int w = s_window->drawableWidth(), h = s_window->drawableHeight();
  // Projects a ground point and reads its pixel from the latest frame. Screen y counts from the
  // bottom and at() from the top, hence the flip: with 200 rows, y = 30.6 becomes row 169. Red
  // alone is enough on grey ground.
  const auto groundAt = [&](glm::vec3 p) {
    const auto px = s_window->readPixels();
    const glm::vec3 s = view.worldToScreenPoint(p, w, h);
    return at(px, static_cast<int>(s.x), h - 1 - static_cast<int>(s.y)).r;
  };
  rs.render(e);
  // The point is just outside the box, whose side is at -0.75. Seen from 8 m up, the box's 1 m
  // high top hides the ground as far as 0.75 * 8 / 7 = 0.857, so 0.9 is still in view.
  const int lit = groundAt({-0.9f, 0, 0});
  // This flag is the one change between the two frames, so the first serves as the unshadowed
  // reference.
  caster.setCastShadows(true);
  rs.render(e);
  EXPECT_EQ(rs.stats().shadowBlobs, 1);
  EXPECT_LT(groundAt({-0.9f, 0, 0}) + 25, lit);
  // Far from the box the ground is as before.
  EXPECT_NEAR(groundAt({-3.0f, 0, 0}), lit, 3);
}

TEST_F(ScreenshotTest, TransparentObjectBlendsOverWhatIsBehind) {
  Engine e;
  auto& cam = e.createObject("Cam");
  auto& c = cam.addComponent<Camera>();
  c.clearColor = {0, 0, 0, 1};
  // Fog would tint the quads by distance and spoil the exact colours compared below.
  c.fog = false;
  e.createObject("Sun").addComponent<Light>().intensity = 0.0f; // ambient only
  const auto quad = std::make_shared<const Mesh>(Mesh::box({20, 20, 0.1f}));
  auto& back = e.createObject("Back");
  back.transform().setPosition({0, 0, 10});
  back.addComponent<MeshRenderer>(quad, Material::create("Unlit/Color", glm::vec4(0, 0, 1, 1)));
  auto& front = e.createObject("Front");
  front.transform().setPosition({0, 0, 5});
  front.addComponent<MeshRenderer>(quad, Material::create("Unlit/Transparent", glm::vec4(1, 0, 0, 0.3f)));
  RenderSystem rs(std::move(backend));
  rs.render(e);
  const auto px = s_window->readPixels();
  const Rgb mid = at(px, s_window->drawableWidth() / 2, s_window->drawableHeight() / 2);
  // 30% red over blue.
  EXPECT_NEAR(mid.r, 77, 6);
  // 0.7 * 255 = 178.5 of the blue is left, and 0.3 * 255 = 76.5 of red is laid over it. Against
  // the black clear colour, a missing back quad would show as no blue at all.
  EXPECT_NEAR(mid.b, 178, 6);
}

// Wheels of one look go in one instanced draw: each copy must stand, turn and
// steer by its own matrix, lit as it would be drawn alone.
TEST_F(ScreenshotTest, InstancedCopiesLookAsIfDrawnOneByOne) {
  Engine e;
  auto& cam = e.createObject("Cam");
  cam.transform().setPosition({0, 3, -7});
  cam.transform().lookAt({0, 0.5f, 0});
  cam.addComponent<Camera>().clearColor = {0.2f, 0.2f, 0.25f, 1.0f};
  auto& sun = e.createObject("Sun");
  sun.transform().setEulerAngles({40, 60, 0});
  sun.addComponent<Light>();
  const auto wheel = std::make_shared<const Mesh>(Mesh::bevelledBox({0.5f, 1.2f, 0.8f}, 0.1f));
  const auto tyre = Material::create("Standard", glm::vec4(0.8f, 0.4f, 0.1f, 1.0f));
  std::vector<MeshRenderer*> wheels;
  for (int i = 0; i < 4; ++i) {
    auto& w = e.createObject("Wheel" + std::to_string(i));
    w.transform().setPosition({static_cast<float>(i) * 1.6f - 2.4f, 0.6f, static_cast<float>(i % 2)});
    w.transform().setEulerAngles({static_cast<float>(i) * 35.0f, static_cast<float>(i) * 20.0f - 30.0f, 0});
    wheels.push_back(&w.addComponent<MeshRenderer>(wheel, tyre));
  }
  RenderSystem rs(std::move(backend));
  rs.render(e);
  EXPECT_EQ(rs.stats().drawCalls, 2); // the four wheels and the sky
  const auto instanced = s_window->readPixels();
  for (MeshRenderer* w : wheels) w->material(); // copies of their own: four ordinary draws
  rs.render(e);
  EXPECT_EQ(rs.stats().drawCalls, 5);
  const auto single = s_window->readPixels();
  ASSERT_EQ(instanced.size(), single.size());
  int off = 0, wheelPixels = 0;
  for (size_t i = 0; i < single.size(); i += 4) {
    if (single[i] > 120) ++wheelPixels; // the orange wheels against the dark backdrop
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(single[i + c]) - static_cast<int>(instanced[i + c])) > 2) ++off;
  }
  EXPECT_GT(wheelPixels, 500);
  EXPECT_EQ(off, 0);
}

TEST_F(ScreenshotTest, ACutAwayViewShowsTheInsideOfWhatItCutsAndNothingOverTheCut) {
  // Straight down from 10 m on a floor cut 2 m up: a tall red block through the cut, a low green one
  // wholly under it and a blue slab wholly over it.
  Engine e;
  auto& cam = e.createObject("Cam");
  cam.transform().setPosition({0, 10, 0});
  cam.transform().setEulerAngles({90, 0, 0});
  auto& c = cam.addComponent<Camera>();
  // Fog and the sky gradient are off, and the unlit materials ignore the light, so surfaces show
  // their plain colours.
  c.fog = false;
  c.skyGradient = false;
  e.createObject("Sun").addComponent<Light>();
  const auto solid = [&](const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    auto& o = e.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::box(size)), Material::create("Unlit/Color", colour));
  };
  // Each position is the centre and each size the full extent. Floor tops out at 0, Tall spans 0
  // to 4, Low 0 to 1 and Over 2.5 to 3.5, so the 2 m cut passes through Tall alone.
  solid("Floor", {0, -0.5f, 0}, {40, 1, 40}, {0.5f, 0.5f, 0.5f, 1});
  solid("Tall", {0, 2, 0}, {2, 4, 2}, {1, 0, 0, 1});
  solid("Low", {3, 0.5f, 0}, {1.5f, 1, 1.5f}, {0, 1, 0, 1});
  solid("Over", {-4, 3, 0}, {3, 1, 3}, {0, 0, 1, 1});
  RenderSystem rs(std::move(backend));
  const int w = s_window->drawableWidth(), h = s_window->drawableHeight();
  // Reads the window again on each call, so it reports the frame rendered last.
  const auto seen = [&](glm::vec3 p) {
    const glm::vec3 s = c.worldToScreenPoint(p, w, h);
    return at(s_window->readPixels(), static_cast<int>(s.x), h - 1 - static_cast<int>(s.y));
  };
  c.cutHeight = 2.0f;
  rs.render(e);
  if (const char* keep = std::getenv("PARKING_KEEP_SHOTS"))
    writePng(std::string(keep) + "/render-cut.png", w, h, s_window->readPixels());
  // The tall block's inside, in the dark section tone.
  const Rgb inside = seen({0, 2, 0});
  // Uncut, the block would show nearly full red here. Low and roughly equal red and green mean the
  // section tone is seen instead.
  EXPECT_LT(inside.r, 60);
  EXPECT_NEAR(inside.r, inside.g, 10);
  const Rgb low = seen({3, 1, 0});
  EXPECT_GT(low.g, 240);
  EXPECT_LT(low.r, 20);
  // Under the slab that is not drawn: the floor.
  const Rgb under = seen({-4, 0, 0});
  EXPECT_NEAR(under.r, 128, 3);
  EXPECT_NEAR(under.b, 128, 3);
  EXPECT_EQ(rs.stats().cutItems, 1);

  // Uses the same RenderSystem on purpose: the cut must leave nothing behind once it is lifted.
  c.cutHeight = std::numeric_limits<float>::infinity();
  rs.render(e);
  EXPECT_GT(seen({0, 4, 0}).r, 240);
  EXPECT_GT(seen({-4, 3.5f, 0}).b, 240);
  EXPECT_EQ(rs.stats().cutItems, 0);
}

// Small pictures and plain colour are drawn from one atlas: a run of them is one draw call
// however their pictures differ, and each looks as drawn from its own texture, a picture
// stretched over its quad right to its edges. A picture too big for the atlas is a draw of its own.
TEST_F(ScreenshotTest, SmallPicturesAndPlainColourShareOneDrawCallAndLookTheSame) {
  Engine e; // no camera: only the overlay draws
  const auto picture = [](int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<Texture>(w, h, std::vector<uint8_t>([&] {
      std::vector<uint8_t> px;
      for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
      return px;
    }()));
  };
  const auto red = Texture::solid(255, 0, 0), blue = picture(4, 4, 0, 0, 255), wide = picture(300, 4, 255, 255, 0);
  RenderSystem rs(std::move(backend));
  const auto quad = [&](float x, float y, float w, float h, Texture* t, glm::vec4 colour = glm::vec4(1.0f)) {
    rs.overlay().push_back({{x, y}, {x + w, y + h}, {0, 0}, {1, 1}, colour, t, {0, 0, -1, 0}});
  };
  quad(0, 0, 8, 8, red.get());
  quad(20, 0, 8, 8, blue.get());
  quad(40, 0, 8, 8, nullptr, {0, 1, 0, 1});
  quad(60, 0, 8, 8, red.get());
  quad(0, 20, 300, 4, wide.get());
  quad(80, 0, 8, 8, red.get());
  rs.render(e);
  EXPECT_EQ(rs.stats().drawCalls, 3); // the four small ones, the wide one, the last small one
  const std::vector<uint8_t> px = s_window->readPixels();
  const auto is = [](Rgb c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; };
  for (const int x : {0, 4, 7, 60, 67, 80, 87}) EXPECT_TRUE(is(at(px, x, 4), 255, 0, 0)) << x;
  for (const int x : {20, 27}) EXPECT_TRUE(is(at(px, x, 4), 0, 0, 255)) << x;
  for (const int x : {40, 47}) EXPECT_TRUE(is(at(px, x, 4), 0, 255, 0)) << x;
  for (const int x : {0, 150, 299}) EXPECT_TRUE(is(at(px, x, 22), 255, 255, 0)) << x;
  // Nothing outside the quads.
  for (const int x : {8, 19, 28, 48, 59, 68, 79, 88}) EXPECT_FALSE(at(px, x, 4).r == 255 || at(px, x, 4).b == 255) << x;
}

TEST_F(ScreenshotTest, PngRoundTrip) {
  const auto path = std::filesystem::temp_directory_path() / "render-screenshot-test.png";
  // Compares just the picture's size after decoding, so what an earlier test left in the window
  // doesn't matter.
  ASSERT_TRUE(s_window->writeScreenshot(path.string()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const ImageDecodeResult r = decodeImage(bytes.data(), bytes.size());
  ASSERT_TRUE(r.image) << r.error;
  EXPECT_EQ(r.image->width, s_window->drawableWidth());
  EXPECT_EQ(r.image->height, s_window->drawableHeight());
  std::filesystem::remove(path);
  // A missing directory must be reported as false, not created.
  EXPECT_FALSE(writePng((path.parent_path() / "no-such-dir" / "x.png").string(), 2, 2, std::vector<uint8_t>(16)));
  EXPECT_FALSE(writePng(path.string(), 4, 4, std::vector<uint8_t>(3))); // too few bytes: refused, not read past
}

TEST_F(ScreenshotTest, ScreenFollowsTheWindowSize) {
  EXPECT_EQ(Screen::width(), s_window->drawableWidth());
  EXPECT_EQ(Screen::height(), s_window->drawableHeight());
  // The new size is checked after pollEvents(), which reports the resize; Screen has to agree with
  // the window from then on.
  s_window->setSize(400, 240);
  const WindowEvents ev = s_window->pollEvents();
  EXPECT_TRUE(ev.resized);
  EXPECT_EQ(s_window->drawableWidth(), 400);
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 240);
  // The next frame is drawn at the new size (the offscreen driver keeps its
  // first surface, so only its corner is checked).
  Engine e;
  auto& cam = e.createObject("Cam").addComponent<Camera>();
  cam.clearColor = {1, 0, 0, 1};
  RenderSystem rs(std::move(backend));
  rs.render(e);
  const auto px = s_window->readPixels();
  ASSERT_EQ(px.size(), 400u * 240u * 4u);
  // Row 229 from the top of 240 is 10 rows above the bottom edge.
  EXPECT_GT(at(px, 10, 229).r, 240); // near the bottom-left, where GL rows start
  // The window is shared, so the usual size is restored, and events are polled once more to bring
  // Screen back in line.
  s_window->setSize(kW, kH);
  s_window->pollEvents();
  EXPECT_EQ(Screen::width(), kW);
}

TEST_F(ScreenshotTest, WindowEventsBecomeInputInBottomLeftPixels) {
  // Input is global state. It is cleared before and after, so touches and keys from here don't
  // reach other tests.
  Input::reset();
  const int w = s_window->drawableWidth(), h = s_window->drawableHeight();
  // Events are put into SDL's own queue and so take the same path as real ones. The mouse gives
  // window pixels, while a finger gives fractions of the window; both count from the top.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.25f;
  SDL_PushEvent(&f);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.state = SDL_PRESSED;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);

  const WindowEvents ev = s_window->pollEvents();
  // Runs after the poll, so that the events just collected count as this frame's input.
  Input::newFrame();
  EXPECT_TRUE(ev.quit);
  EXPECT_TRUE(Input::backKeyDown());
  ASSERT_EQ(Input::touchCount(), 2);
  const Touch mouse = Input::getTouch(0);
  EXPECT_EQ(mouse.fingerId, Input::kMouseFingerId);
  EXPECT_FLOAT_EQ(mouse.position.x, 10.0f);
  // In a window 200 high, 20 from the top becomes 180 from the bottom; the finger at a quarter
  // from the top ends up at 0.75 * 200 = 150.
  EXPECT_FLOAT_EQ(mouse.position.y, static_cast<float>(h) - 20.0f);
  const Touch finger = Input::getTouch(1);
  EXPECT_EQ(finger.fingerId, 7);
  EXPECT_FLOAT_EQ(finger.position.x, 0.25f * static_cast<float>(w));
  EXPECT_FLOAT_EQ(finger.position.y, 0.75f * static_cast<float>(h));
  Input::reset();
}

// A floor tiled four times over with a checker: repeating shows many squares across the view,
// clamping stretches the edge texels and shows hardly any. The texture is first drawn with the
// other sampling, so its memory copy is gone when the sampling changes: the change still shows.
TEST_F(ScreenshotTest, ARepeatingTextureTilesAcrossTheSurface) {
  for (bool repeat : {true, false}) {
    Engine e;
    auto& cam = e.createObject("Main Camera");
    // The slight offset keeps the view from being exactly vertical, where looking at a point with
    // a vertical up direction leaves the sideways axis undefined.
    cam.transform().setPosition({0, 6, -0.01f});
    cam.transform().lookAt({0, 0, 0});
    cam.addComponent<Camera>().fog = false;
    Mesh plane = Mesh::plane(20, 20);
    for (auto& v : plane.vertices) v.uv *= 8.0f;
    std::vector<uint8_t> checker;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Makes squares of two by two texels: x = 2, y = 1 gives (1 + 0) % 2 = 1, white, and x =
        // 2, y = 2 gives 2 % 2 = 0, black.
        const uint8_t c = ((x / 2) + (y / 2)) % 2 ? 255 : 0;
        checker.insert(checker.end(), {c, c, c, 255});
      }
    auto texture = std::make_shared<Texture>(4, 4, checker);
    // Starts with the opposite of what is tested, so the later call really is a change and can't
    // pass by doing nothing.
    texture->setSampling(!repeat, true);
    auto material = Material::create("Unlit/Color", glm::vec4(1.0f));
    material->setTexture(texture);
    e.createObject("Floor").addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(plane)), material);
    // Makes a backend for each pass of the loop, as the fixture's single one could be moved into
    // just one RenderSystem.
    RenderSystem rs(RenderSystem::makeGlBackend());
    rs.render(e);
    EXPECT_TRUE(texture->pixels().empty()); // the GPU holds the one copy
    texture->setSampling(repeat, true);
    EXPECT_TRUE(texture->repeats() == repeat && texture->mipmapped());
    rs.render(e);
    const auto px = s_window->readPixels();
    int flips = 0;
    // Walks along the middle row and counts changes between dark and bright, split at half
    // brightness. Many changes mean repeated squares; stretched edge texels leave long even
    // stretches.
    bool bright = at(px, 0, kH / 2).r > 127;
    for (int x = 1; x < kW; ++x) {
      const bool b = at(px, x, kH / 2).r > 127;
      flips += b != bright ? 1 : 0;
      bright = b;
    }
    if (repeat)
      EXPECT_GE(flips, 6);
    else
      EXPECT_LE(flips, 2);
  }
}

// A plain TEST without the window fixture, so it also runs where there is no GL context.
TEST(TextureTest, WrongSizedPixelsBecomeABlankPixel) {
  // Four by four texels need 64 bytes, not 10. The texture falls back to one texel of 4 bytes, so
  // its size and its data still agree.
  Texture t(4, 4, std::vector<uint8_t>(10));
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 1);
  EXPECT_EQ(t.pixels().size(), 4u);
  // Data that can't be decoded and a file that can't be found both give null, which callers must
  // check for.
  EXPECT_EQ(Texture::decode(reinterpret_cast<const uint8_t*>("not an image"), 12), nullptr);
  EXPECT_EQ(Texture::load("/no/such/file.png"), nullptr);
}

} // namespace
