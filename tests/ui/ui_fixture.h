#pragma once
// A small UI scene: an engine with the UI system (no drawing), a canvas on a screen of a
// chosen size, helpers to make elements and to press, drag and release pointers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace sd::test {

inline EngineOptions UIOptions() {
  EngineOptions o;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.noRender = true;
  return o;
}

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() : engine(UIOptions()) {
    Screen::SetSize(720, 1280);
    ui = engine.AddSystem(std::make_unique<UISystem>(false));
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UIFixture() override { Screen::SetSize(720, 1280); }

  // An element under `parent` (the canvas by default), anchored and sized in canvas units.
  RectTransform* Element(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size,
                         Vector2 pivot = {0.5f, 0.5f}, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
    o->SetActive(false);  // set up before it wakes, as content is
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    o->SetActive(true);
    return rt;
  }
  // A centred box of `size` at `pos` from the canvas centre, with an image.
  Image* Box(const char* name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
    RectTransform* rt = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, {0.5f, 0.5f}, parent);
    return rt->gameObject().AddComponent<Image>();
  }
  Button* MakeButton(const char* name, Vector2 pos, Vector2 size, int* clicks, GameObject* parent = nullptr) {
    Image* img = Box(name, pos, size, parent);
    auto* b = img->gameObject().AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Down(Vector2 p, int id = 0) { ui->HandlePointer({id, p, PointerPhase::Down}); }
  void Move(Vector2 p, int id = 0) { ui->HandlePointer({id, p, PointerPhase::Move}); }
  void Up(Vector2 p, int id = 0) { ui->HandlePointer({id, p, PointerPhase::Up}); }
  void Click(Vector2 p, int id = 0) {
    Down(p, id);
    Up(p, id);
  }
  // The screen point of a canvas position (canvas units from the screen centre).
  Vector2 At(Vector2 canvasPos) const {
    float s = canvas->ScaleFactorFor(Screen::width(), Screen::height());
    return {Screen::width() * 0.5f + canvasPos.x * s, Screen::height() * 0.5f + canvasPos.y * s};
  }

  Engine engine;
  UISystem* ui = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace sd::test
