// The floor for the start-up bench: the least a game window can be. SDL2, an
// OpenGL ES 3.0 context (4x multisampling unless --msaa 0), cleared and
// presented every frame at 60 frames a second. With PARKING_MARK_FIRST_FRAME
// set it prints the wall-clock time of its first present, as the game does.
// --audio also opens the default OpenAL device and context as the game does
// (a second floor: a window that can play sound). --scene does that and draws
// one lit, textured triangle each frame with a program like the game's (the
// fair floor for a 3D game with sound: the driver's shader compiler and a
// texture are in it, as they are in any such game).
#include <AL/alc.h>
#include <AL/efx.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr const char* kVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv;
  gl_Position = uModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFs = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec3 uSun;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uSun), 0.0);
  vec3 ambient = mix(vec3(0.3), vec3(0.5), n.y * 0.5 + 0.5);
  fragColor = vec4(texture(uTex, vUv).rgb * (ambient + diffuse), 1.0);
}
)";

GLuint shader(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// The triangle's program, vertices and a 64 x 64 checked texture; returns the model matrix's location.
GLint makeScene() {
  const GLuint p = glCreateProgram();
  glAttachShader(p, shader(GL_VERTEX_SHADER, kVs));
  glAttachShader(p, shader(GL_FRAGMENT_SHADER, kFs));
  glLinkProgram(p);
  glUseProgram(p);
  const float vertices[] = {-0.6f, -0.5f, 0, 0, 0, -1, 0, 0, 0.6f, -0.5f, 0, 0, 0, -1, 1, 0,
                            0.0f,  0.6f,  0, 0, 0, -1, 0.5f, 1};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  static unsigned char texels[64 * 64 * 4];
  for (int i = 0; i < 64 * 64; ++i) {
    const unsigned char v = ((i / 64 / 8 + i % 64 / 8) % 2) ? 220 : 90;
    texels[i * 4] = v, texels[i * 4 + 1] = v, texels[i * 4 + 2] = 120, texels[i * 4 + 3] = 255;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glUniform1i(glGetUniformLocation(p, "uTex"), 0);
  glUniform3f(glGetUniformLocation(p, "uSun"), 0.3f, -0.5f, 0.8f);
  glEnable(GL_DEPTH_TEST);
  return glGetUniformLocation(p, "uModel");
}

} // namespace

int main(int argc, char** argv) {
  int msaa = 4;
  bool audio = false, scene = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--msaa") == 0 && i + 1 < argc) msaa = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--audio") == 0) audio = true;
    if (std::strcmp(argv[i], "--scene") == 0) audio = scene = true;
  }
  if (audio) {
    ALCdevice* device = alcOpenDevice(nullptr);
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* sound = device ? alcCreateContext(device, attributes) : nullptr;
    if (!sound || !alcMakeContextCurrent(sound)) return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  if (msaa > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
  }
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1032, 600,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) return 1;
  SDL_GL_SetSwapInterval(1);
  const GLint model = scene ? makeScene() : -1;
  float turn = 0.0f;
  const bool mark = std::getenv("PARKING_MARK_FIRST_FRAME") != nullptr;
  bool first = true;
  for (;;) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene) {
      // Turning slowly about the vertical, so every frame is drawn anew.
      turn += 0.01f;
      const float c = std::cos(turn), s = std::sin(turn);
      const float m[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
      glUniformMatrix4fv(model, 1, GL_FALSE, m);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(w);
    if (first && mark) {
      const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      std::fprintf(stderr, "first-frame %.6f\n", wall);
      first = false;
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    const auto budget = std::chrono::duration<double>(1.0 / 60.0);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
}
