// What a frame costs: 300 lit objects and 200 particles drawn at 720 x 1280 offscreen,
// the same scene simulated without drawing, and raw GL doing the same drawing without the
// engine, so that render cost, logic cost and the engine's share stand side by side.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_shaders.h"
#include "platform/render/render_system.h"

namespace {

// Times a frame of the same kind of scene in three ways: simulated and drawn by the engine,
// simulated only, and drawn by hand-written GL. BuildScene fills the world for the two engine
// versions, and the GL version repeats its object layout, camera and mesh cycle in its own loops.
// The drawing versions wait for the GPU in every iteration, so their times include the drawing
// itself. All set-up, from the context to the buffers, happens before the timed loops.
constexpr int kW = 720, kH = 1280, kObjects = 300;

// A course-like scene: rows of lit shapes along +z, four point lights, two effects.
void BuildScene() {
  using namespace sd;
  // The eye at (0, 6, -8) and the 25 degree downward pitch are repeated in the raw GL view matrix;
  // change them together.
  auto* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({0, 6, -8});
  cam->transform().SetEulerAngles({25, 0, 0});
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
  auto* rs = GameObject::Create("Settings")->AddComponent<RenderSettings>();
  rs->fog = true;
  for (int i = 0; i < 4; ++i) {
    auto* l = GameObject::Create("Lamp");
    // Lamps alternate from left to right, 10 apart along the course: x = -3, 3, -3, 3 at z = 5,
    // 15, 25, 35.
    l->transform().SetPosition({i % 2 ? 3.f : -3.f, 2, 5.f + 10 * i});
    auto* light = l->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 6;
  }
  for (int i = 0; i < kObjects; ++i) {
    auto* o = GameObject::Create("Obj");
    // Ten columns 1 apart and thirty rows 1.5 apart, up to z = 43.5. The raw loop uses the same
    // formula for place, turn and scale.
    o->transform().SetPosition({float(i % 10) - 4.5f, 0.5f, float(i / 10) * 1.5f});
    o->transform().SetEulerAngles({0, float(i * 17 % 360), 0});
    o->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    auto* m = o->AddComponent<MeshRenderer>();
    m->mesh = static_cast<PrimitiveMesh>(i % 4);  // box, sphere, capsule, cylinder
    m->color = {0.3f + 0.7f * float(i % 3) / 2, 0.5f, 0.9f - 0.6f * float(i % 5) / 4, 1};
  }
  for (int i = 0; i < 2; ++i) {
    auto* o = GameObject::Create("Effect");
    o->transform().SetPosition({i ? 2.f : -2.f, 0.5f, 4});
    auto fx = std::make_unique<ParticleEffect>();
    fx->looping = true;
    fx->maxParticles = 100;
    // At 400 a second and 2 s of life, 800 would be alive without the cap, and 100 are emitted
    // after 0.25 s, or 10 frames.
    fx->rateOverTime = 400;  // always at its cap: 100 live particles each
    fx->startLifetime = 2;
    fx->spreadAngle = 40;
    o->AddComponent(std::move(fx));
  }
}

void BM_Frame_Render300Lit200Particles(benchmark::State& state) {
  sd::Engine engine;
  sd::RenderSystemSettings s;
  s.width = kW;
  s.height = kH;
  s.headless = true;
  auto rs = sd::RenderSystem::Create(engine, s);
  // Without a usable render system the benchmark is reported as skipped, with the reason, instead
  // of timing a frame that draws nothing.
  if (!rs.ok()) {
    state.SkipWithError(rs.error.c_str());
    return;
  }
  engine.AddSystem(std::move(rs.value));
  BuildScene();
  for (int i = 0; i < 30; ++i) engine.Step(1 / 40.f);  // particles reach their cap, buffers grow
  // Drains the GPU work left over from the warm-up, so the first timed frame does not pay for it.
  glFinish();
  bench::AllocCounter allocs;
  for (auto _ : state) {
    engine.Step(1 / 40.f);
    glFinish();  // the drawing itself, not just its submission
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}
BENCHMARK(BM_Frame_Render300Lit200Particles)->Unit(benchmark::kMillisecond);

// Uses the same scene and warm-up with rendering turned off, so the gap to the benchmark above is
// the cost of drawing.
void BM_Frame_SimulateOnlySameScene(benchmark::State& state) {
  sd::EngineOptions o;
  o.noRender = true;
  sd::Engine engine(o);
  BuildScene();
  for (int i = 0; i < 30; ++i) engine.Step(1 / 40.f);
  bench::AllocCounter allocs;
  for (auto _ : state) engine.Step(1 / 40.f);
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}
BENCHMARK(BM_Frame_SimulateOnlySameScene)->Unit(benchmark::kMillisecond);

// Baseline: the same 300 lit draws and 200 instanced particles with plain SDL + GL calls
// and the same shaders, no scene model around them.
void BM_Frame_RawGlSameDrawing(benchmark::State& state) {
  // The hint must be in place before the video subsystem starts, and override priority lets it win
  // over an environment variable.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // Context attributes apply only to windows and contexts created afterwards, so these come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* win = SDL_CreateWindow("raw", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
  if (!ctx) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // A shader that did not build would make every draw below a cheap no-op: 0 and the log then.
  std::string buildLog;
  // Builds one program and returns its name, or 0 with the reasons added to buildLog. The log is
  // shared between calls, so once one program has failed, a later call returns 0 too, even if its
  // own shaders build.
  auto compile = [&buildLog](const char* vs, const char* fs) -> GLuint {
    char text[1024] = "";
    GLuint p = glCreateProgram();
    for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
      GLuint s = glCreateShader(kind);
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      GLint ok = GL_FALSE;
      glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
      if (!ok) {
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        buildLog += std::string("shader did not compile: ") + text;
      }
      glAttachShader(p, s);
      // The shader is still attached, so this only marks it; GL frees it when the program goes.
      glDeleteShader(s);
    }
    glLinkProgram(p);
    GLint linked = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
      glGetProgramInfoLog(p, sizeof text, nullptr, text);
      buildLog += std::string("program did not link: ") + text;
    }
    if (buildLog.empty()) return p;
    glDeleteProgram(p);
    return 0;
  };
  GLuint mesh = compile(sd::shaders::kMeshVertex, sd::shaders::kMeshFragment);
  GLuint sprite = compile(sd::shaders::kSpriteVertex, sd::shaders::kSpriteFragment);
  if (!mesh || !sprite) {
    state.SkipWithError(buildLog.c_str());
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  // Each mesh k owns vertex buffer 2k and index buffer 2k + 1.
  GLuint vao[4], vbo[8];
  GLsizei counts[4];
  glGenVertexArrays(4, vao);
  glGenBuffers(8, vbo);
  for (int k = 0; k < 4; ++k) {
    sd::MeshData d = sd::BuildPrimitiveMesh(static_cast<sd::PrimitiveMesh>(k));
    glBindVertexArray(vao[k]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[2 * k]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(sd::MeshVertex)), d.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so it has to happen while
    // vao[k] is bound; the draw loop then binds only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo[2 * k + 1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * 2), d.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // A vertex is 3 + 3 + 2 floats, 32 bytes, with the parts at offsets 0, 12 and 24. These
    // numbers must follow any change to sd::MeshVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    counts[k] = GLsizei(d.indices.size());
  }
  GLuint quadVao, quadVbo, instVbo;
  glGenVertexArrays(1, &quadVao);
  glGenBuffers(1, &quadVbo);
  glGenBuffers(1, &instVbo);
  // Two triangles forming a unit quad centred on the origin, shared by all 200 instances.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  // Eight floats per instance: the first four feed attribute 1 and the last four attribute 2. The
  // sprites form a sheet of 20 by 10 at z = 4.
  std::vector<float> inst(200 * 8);
  for (int i = 0; i < 200; ++i) {
    float* p = &inst[size_t(i) * 8];
    p[0] = float(i % 20) * 0.2f - 2;
    p[1] = 0.5f + float(i / 20) * 0.3f;
    p[2] = 4;
    p[3] = 0.3f;
    p[4] = p[5] = p[6] = p[7] = 1;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(inst.size() * 4), inst.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
  // A divisor of 1 advances the attribute once per instance; with the default of 0 each corner of
  // the quad would read a different sprite's data.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
  glVertexAttribDivisor(2, 1);

  // Read from right to left: move the eye to the origin, undo the camera's pitch, then flip z,
  // because the scene looks along +z and GL along -z. A point 10 units straight ahead of the
  // camera becomes (0, 0, 10) and then (0, 0, -10).
  const glm::mat4 view = glm::scale(glm::mat4(1), {1, 1, -1}) *
                         glm::mat4_cast(glm::inverse(glm::angleAxis(glm::radians(25.f), glm::vec3(1, 0, 0)))) *
                         glm::translate(glm::mat4(1), {0, -6, 8});
  const glm::mat4 viewProj = glm::perspective(glm::radians(60.f), float(kW) / kH, 0.3f, 1000.f) * view;
  const GLint uModel = glGetUniformLocation(mesh, "uModel"), uVP = glGetUniformLocation(mesh, "uViewProj"),
              uN = glGetUniformLocation(mesh, "uNormalMat"), uColor = glGetUniformLocation(mesh, "uColor"),
              uLit = glGetUniformLocation(mesh, "uLit"), uTiling = glGetUniformLocation(mesh, "uTiling"),
              uSun = glGetUniformLocation(mesh, "uSunColor"), uAmb = glGetUniformLocation(mesh, "uAmbient"),
              uPc = glGetUniformLocation(mesh, "uPointCount");
  glViewport(0, 0, kW, kH);
  for (auto _ : state) {
    glClearColor(0.2f, 0.3f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Set again in every frame, because the sprite pass at the end leaves culling off and its own
    // program bound.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The z flip in the view mirrors the scene and reverses the winding on screen, so front faces
    // arrive clockwise.
    glFrontFace(GL_CW);
    glUseProgram(mesh);
    glUniformMatrix4fv(uVP, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(uSun, 1, 1, 1);
    glUniform3f(uAmb, 0.4f, 0.4f, 0.4f);
    glUniform1i(uPc, 4);
    glUniform1i(uLit, 1);
    glUniform2f(uTiling, 1, 1);
    for (int i = 0; i < kObjects; ++i) {
      const int k = i % 4;
      glBindVertexArray(vao[k]);
      glm::mat4 model = glm::translate(glm::mat4(1), {float(i % 10) - 4.5f, 0.5f, float(i / 10) * 1.5f});
      model = glm::rotate(model, glm::radians(float(i * 17 % 360)), {0, 1, 0});
      model = glm::scale(model, {0.7f, 0.7f, 0.7f});
      // The inverse transpose keeps normals perpendicular to their surfaces under scaling. It
      // leaves them longer here, by 1 / 0.7.
      const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
      glUniformMatrix3fv(uN, 1, GL_FALSE, glm::value_ptr(n));
      glUniform4f(uColor, 0.6f, 0.5f, 0.6f, 1);
      glDrawElements(GL_TRIANGLES, counts[k], GL_UNSIGNED_SHORT, nullptr);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Sprites are still tested against the depth of the meshes but write none, so they do not cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sprite);
    glUniformMatrix4fv(glGetUniformLocation(sprite, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(glGetUniformLocation(sprite, "uRight"), 1, 0, 0);
    glUniform3f(glGetUniformLocation(sprite, "uUp"), 0, 1, 0);
    glUniform1f(glGetUniformLocation(sprite, "uSoftFrom"), 0.5f);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, instVbo);
    // Sends all 6400 bytes again each frame, though they do not change, so the upload is part of
    // the measured cost.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(inst.size() * 4), inst.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, 200);
    // Needed before the next frame: glClear obeys the depth mask, and with it off the old depth
    // values would stay.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    SDL_GL_SwapWindow(win);
    glFinish();
  }
  // Buffers, vertex arrays and programs are not deleted one by one; they go with the context,
  // which shares them with no other.
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_Frame_RawGlSameDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
