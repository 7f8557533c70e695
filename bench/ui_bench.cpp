// A UI frame on a busy screen (300 images, 100 labels): building the draw list and hit
// testing, beside plain loops doing the same vertex and rectangle math; and a label's
// rasterisation beside SDL_ttf rendering the same text. The ratios show what layout, the
// tree walk, opacity groups and the texture copy add.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr int kImages = 300, kLabels = 100;

struct Screen400 {
  sd::Engine engine;
  sd::UISystem* ui;
  std::vector<sd::RectTransform*> rects;
  Screen400()
      : engine([] {
          sd::EngineOptions o;
          o.contentDir = STARDASH_CONTENT_DIR;
          o.noRender = true;
          return o;
        }()) {
    sd::Screen::SetSize(720, 1280);
    ui = engine.AddSystem(std::make_unique<sd::UISystem>(false));
    sd::GameObject* canvas = sd::GameObject::Create("Canvas");
    canvas->AddComponent<sd::Canvas>();
    sd::GameObject* panel = sd::GameObject::Create("Panel", canvas);
    panel->AddComponent<sd::RectTransform>()->SetSizeDelta({720, 1280});
    panel->AddComponent<sd::CanvasGroup>()->SetAlpha(0.9f);
    for (int i = 0; i < kImages + kLabels; ++i) {
      sd::GameObject* o = sd::GameObject::Create("e", panel);
      auto* rt = o->AddComponent<sd::RectTransform>();
      rt->SetSizeDelta({60, 30});
      rt->SetAnchoredPosition({float(i % 10) * 70 - 315, float(i / 10) * 31 - 620});
      rects.push_back(rt);
      if (i < kImages)
        o->AddComponent<sd::Image>()->fillAmount = 0.7f;
      else
        o->AddComponent<sd::Text>()->text = std::to_string(i);
    }
    ui->BuildDrawList(720, 1280);
  }
};

void Report(benchmark::State& state, const bench::AllocCounter& allocs) {
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}

void BM_UIDrawList400(benchmark::State& state) {
  Screen400 s;
  bench::AllocCounter allocs;
  for (auto _ : state) benchmark::DoNotOptimize(s.ui->BuildDrawList(720, 1280).vertices().data());
  Report(state, allocs);
}
BENCHMARK(BM_UIDrawList400);

// The layout pass alone over the same screen, made whether anything changed or not.
void BM_UILayout400(benchmark::State& state) {
  Screen400 s;
  bench::AllocCounter allocs;
  for (auto _ : state) {
    for (sd::Canvas* c : sd::Canvas::ActiveCanvases()) c->LayoutNow(720, 1280);
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_UILayout400);

// What a drawn frame asks for when nothing changed: the check, no pass.
void BM_UILayout400Unchanged(benchmark::State& state) {
  Screen400 s;
  bench::AllocCounter allocs;
  for (auto _ : state) {
    sd::UILayout::LayoutAll(720, 1280);
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_UILayout400Unchanged);

// One element resized before each layout: the check finds it and the pass runs.
void BM_UILayout400OneChanged(benchmark::State& state) {
  Screen400 s;
  bench::AllocCounter allocs;
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    s.rects[7]->SetSizeDelta({wide ? 90.0f : 60.0f, 30});
    sd::UILayout::LayoutAll(720, 1280);
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_UILayout400OneChanged);

// A whole engine frame of the same screen without drawing and without a pointer event:
// nothing asks for a layout, so none should be made.
void BM_UIIdleFrameNoRender400(benchmark::State& state) {
  Screen400 s;
  bench::AllocCounter allocs;
  for (auto _ : state) s.engine.Step(0.025f);
  Report(state, allocs);
}
BENCHMARK(BM_UIIdleFrameNoRender400);

// The same quads from known world matrices, straight into a vertex array.
void BM_RawQuadFill400(benchmark::State& state) {
  Screen400 s;
  std::vector<glm::mat4> m;
  for (auto* rt : s.rects) m.push_back(rt->transform().localToWorldMatrix());
  std::vector<sd::UIVertex> v;
  v.reserve(m.size() * 6);
  for (auto _ : state) {
    v.clear();
    for (const glm::mat4& w : m) {
      glm::vec4 c[4] = {w * glm::vec4(-30, -15, 0, 1), w * glm::vec4(30, -15, 0, 1), w * glm::vec4(30, 15, 0, 1),
                        w * glm::vec4(-30, 15, 0, 1)};
      for (int k : {0, 1, 2, 0, 2, 3}) v.push_back({c[k].x, c[k].y, 0, 0, 1, 1, 1, 0.9f});
    }
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_RawQuadFill400);

void BM_UIHitTest400(benchmark::State& state) {
  Screen400 s;
  float x = 0;
  for (auto _ : state) {
    x = x > 700 ? 0 : x + 7;
    benchmark::DoNotOptimize(sd::EventSystem::RaycastTopmost({x, 640}));
  }
}
BENCHMARK(BM_UIHitTest400);

// The same while a scene object outside the UI moves before every test, as the runner does
// each frame: the hit list must look over its own transforms before it can be trusted.
void BM_UIHitTest400WorldMoving(benchmark::State& state) {
  Screen400 s;
  sd::GameObject* runner = sd::GameObject::Create("Runner");
  float x = 0;
  for (auto _ : state) {
    x = x > 700 ? 0 : x + 7;
    runner->transform().SetLocalPosition({x, 0, 0});
    benchmark::DoNotOptimize(sd::EventSystem::RaycastTopmost({x, 640}));
  }
}
BENCHMARK(BM_UIHitTest400WorldMoving);

// Point-in-rectangle over the same screen rectangles, topmost last.
void BM_RawHitTest400(benchmark::State& state) {
  Screen400 s;
  std::vector<sd::Rect> r;
  for (auto* rt : s.rects) {
    sd::Vector3 c[4];
    rt->GetWorldCorners(c);
    r.push_back({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
  }
  float x = 0;
  for (auto _ : state) {
    x = x > 700 ? 0 : x + 7;
    int top = -1;
    for (int i = 0; i < int(r.size()); ++i)
      if (r[i].Contains({x, 640})) top = i;
    benchmark::DoNotOptimize(top);
  }
}
BENCHMARK(BM_RawHitTest400);

const char* kLabel = "关卡 12 · Level 12";

void BM_TextRebuild(benchmark::State& state) {
  Screen400 s;
  auto* t = s.rects.back()->gameObject().GetComponent<sd::Text>();
  t->text = kLabel;
  t->wrap = false;
  int size = 32;
  for (auto _ : state) {
    t->fontSize = size = size == 32 ? 33 : 32;  // a change each time: rasterise anew
    t->Rebuild(1.0f);
    benchmark::DoNotOptimize(t->renderedTexture().get());
  }
}
BENCHMARK(BM_TextRebuild);

void BM_RawTtfRender(benchmark::State& state) {
  TTF_Init();
  TTF_Font* f32 = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 32);
  TTF_Font* f33 = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 33);
  if (!f32 || !f33) return state.SkipWithError("font missing");
  bool big = false;
  for (auto _ : state) {
    big = !big;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(big ? f33 : f32, kLabel, {255, 255, 255, 255}, 0);
    benchmark::DoNotOptimize(s->pixels);
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(f32);
  TTF_CloseFont(f33);
}
BENCHMARK(BM_RawTtfRender);

}  // namespace
