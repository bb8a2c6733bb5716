// The floor for the start-up bench: the least a game window can be. SDL2, an
// OpenGL ES 3.0 context (4x multisampling unless --msaa 0), cleared and
// presented every frame at 60 frames a second. With PARKING_MARK_FIRST_FRAME
// set it prints the wall-clock time of its first present, as the game does.
// --audio also opens the default OpenAL device and context as the game does
// (a second floor: a window that can play sound).
#include <AL/alc.h>
#include <AL/efx.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
  int msaa = 4;
  bool audio = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--msaa") == 0 && i + 1 < argc) msaa = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--audio") == 0) audio = true;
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
  const bool mark = std::getenv("PARKING_MARK_FIRST_FRAME") != nullptr;
  bool first = true;
  for (;;) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
