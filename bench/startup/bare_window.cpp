// The floor for start-up: SDL2 opens a window with a GL ES 3.0 context under the same
// driver as the game, clears one frame, shows it and quits. Nothing of the engine.
//   bare_window [--headless] [--draw]
// --draw also draws one triangle with the simplest shader: on a software driver the first
// draw with a shader starts its compiler, a cost no program that draws can avoid.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kVertex =
    "#version 300 es\nlayout(location = 0) in vec2 aPos;\n"
    "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
constexpr const char* kFragment =
    "#version 300 es\nprecision mediump float;\nout vec4 fragColor;\n"
    "void main() { fragColor = vec4(1.0, 0.5, 0.2, 1.0); }\n";

GLuint Stage(GLenum type, const char* source) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

bool DrawTriangle() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Stage(GL_VERTEX_SHADER, kVertex));
  glAttachShader(program, Stage(GL_FRAGMENT_SHADER, kFragment));
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  const float corners[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  bool headless = false, draw = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0)
      headless = true;
    else if (std::strcmp(argv[i], "--draw") == 0)
      draw = true;
    else {
      std::fprintf(stderr, "bare_window: unknown option %s (takes --headless, --draw)\n", argv[i]);
      return 2;
    }
  }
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
  if (draw && !DrawTriangle()) {
    std::fprintf(stderr, "bare_window: the triangle's shader did not link\n");
    return 1;
  }
  SDL_GL_SwapWindow(w);
  glFinish();
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
