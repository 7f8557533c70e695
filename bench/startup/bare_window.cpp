// The floor for start-up: SDL2 opens a window with a GL ES 3.0 context under the same
// driver as the game, clears one frame, shows it and quits. Nothing of the engine.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280,
                                   SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : 0));
  SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!c) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  glViewport(0, 0, 720, 1280);
  glClearColor(0.2f, 0.3f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(w);
  glFinish();
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
