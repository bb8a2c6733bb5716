// Preloaded into a program, writes the time of each frame it presents
// (each SDL_GL_SwapWindow call, CLOCK_MONOTONIC seconds) to the file that
// SWAP_CLOCK_FILE names, one a line, with the CPU seconds the whole process
// (the software renderer's threads too) had used by then beside it. It needs nothing from the program, so
// any build of the game can be timed the same way (bench/course_fps.sh), and
// a running program's frames counted (none should go up while it is idle).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapFn)(SDL_Window*);

void SDL_GL_SwapWindow(SDL_Window* window) {
  static SwapFn real = NULL;
  static FILE* out = NULL;
  static int opened = 0;
  if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (real) real(window);
  if (!opened) {
    opened = 1;
    const char* path = getenv("SWAP_CLOCK_FILE");
    if (path) out = fopen(path, "w");
  }
  if (!out) return;
  struct timespec t, cpu;
  clock_gettime(CLOCK_MONOTONIC, &t);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  fprintf(out, "%.6f %.6f\n", (double)t.tv_sec + (double)t.tv_nsec * 1e-9,
          (double)cpu.tv_sec + (double)cpu.tv_nsec * 1e-9);
  fflush(out); // readable while the program runs, and kept if it is killed
}
