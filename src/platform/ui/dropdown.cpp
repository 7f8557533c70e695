/*
 * Keeps a selected index with its caption, and builds the list of options as a temporary object
 * tree each time it opens. Small components on that tree hold a reference back to the drop-down
 * and turn clicks into Hide or ChooseFromList. The reference to the tree's root doubles as the
 * open flag, so whatever closes the list clears it. Index changes pass through Clamp before the
 * caption is refreshed and listeners hear of them.
 */
#include "platform/ui/dropdown.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_table.h"

namespace sd {

namespace {

// A full-canvas catcher under the open list: a click outside the list closes it.
class DropdownBlocker : public Component, public PointerHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(const PointerEventData&) override {
    if (Dropdown* d = owner.get()) d->Hide();
  }
};

// On the open list's root: the list goes the moment its drop-down is disabled or gone,
// without touching activation while the scene may be tearing down.
class DropdownList : public Component {
 public:
  Ref<Dropdown> owner;
  void LateUpdate() override {
    Dropdown* d = owner.get();
    if (!d || !d->isActiveAndEnabled() || !d->isShown()) gameObject().SetActive(false);
  }
};

// One row of the open list. Its index is fixed when the list is built; if options shrink from 5 to
// 2 meanwhile, a click on row 4 is clamped and selects 1.
class DropdownItem : public Component, public PointerHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(const PointerEventData&) override {
    if (Dropdown* d = owner.get()) d->ChooseFromList(index);
  }
};

RectTransform* AddRect(GameObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

}  // namespace

// With 3 options, 7 becomes 2 and -1 becomes 0. An empty list also gives 0, so check for emptiness
// before indexing options with the result.
int Dropdown::Clamp(int index) const {
  if (options.empty()) return 0;
  return index < 0 ? 0 : (index >= static_cast<int>(options.size()) ? static_cast<int>(options.size()) - 1 : index);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int v = Clamp(index);
  // Compared after clamping: with the last option selected, an index past the end changes nothing
  // and fires nothing.
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(this, v);
}

void Dropdown::AddOption(std::string text) {
  options.push_back({std::move(text), {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  // Set directly, so listeners are not told of the reset.
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get()) {
    if (options.empty())
      t->SetText("");
    else if (const DropdownOption& o = options[Clamp(value_)]; o.key.empty())
      t->SetText(o.text);
    else {
      t->text = o.text;  // what shows where the table has no text for the key
      t->SetKey(o.key);
    }
  }
}

void Dropdown::Start() {
  // Both value and options are reflected fields, so a loaded value can lie outside the list.
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (isShown())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (isShown() || options.empty() || !isActiveAndEnabled()) return;
  // The climb ends at the root canvas; a canvas that is not the root has one above it, so its
  // object has a parent.
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  while (canvas && !canvas->isRootCanvas()) canvas = canvas->gameObject().parent()->GetComponentInParent<Canvas>();
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!canvas || !self) return;

  // Built inactive so that every element is set up before it wakes and lays itself out.
  GameObject* root = GameObject::Create("Dropdown List", &canvas->gameObject());
  root->SetActive(false);
  AddRect(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
  root->AddComponent<Image>()->color = Color::clear();
  root->AddComponent<DropdownBlocker>()->owner = this;
  root->AddComponent<DropdownList>()->owner = this;

  // Corners are world positions, which are screen pixels under a canvas, while the width comes
  // from the element's own rect and sizes the panel.
  Vector3 corners[4];
  self->GetWorldCorners(corners);
  float width = self->rect().width;
  GameObject* panel = GameObject::Create("Panel", root);
  // The pivot is the top left corner, so the position set at the end places that corner. Three
  // options of height 60 make a panel 180 high.
  auto* prt = AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {}, {width, itemHeight * options.size()});
  panel->AddComponent<Image>()->color = listColor;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i), panel);
    // Rows hang from the panel's top edge: at height 60, row 2 sits at -120.
    AddRect(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * i}, {0, itemHeight});
    item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? selectedItemColor : listColor;
    auto* di = item->AddComponent<DropdownItem>();
    di->owner = this;
    di->index = static_cast<int>(i);
    GameObject* label = GameObject::Create("Label", item);
    AddRect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
    auto* text = label->AddComponent<Text>();
    text->text = options[i].key.empty() ? options[i].text : TextTable::Get(options[i].key, options[i].text);
    text->fontSize = itemFontSize;
    text->color = itemTextColor;
    text->alignment = TextAnchor::MiddleLeft;
    // Keeps the label from taking the pointer, so a click on the text reaches the row.
    text->raycastTarget = false;
  }
  root->SetAsLastSibling();
  root->SetActive(true);
  // Under the drop-down, left edges aligned.
  prt->transform().SetPosition({corners[0].x, corners[0].y, 0});
  list_ = root;
}

void Dropdown::Hide() {
  GameObject* list = list_.get();
  // Cleared first, so that isShown() is already false for anything that runs during deactivation.
  list_.reset();
  if (!list) return;
  list->SetActive(false);
  Destroy(list);
}

void Dropdown::ChooseFromList(int index) {
  // Closed before the value changes, so onValueChanged handlers find the list gone. Choosing the
  // current option just closes it.
  Hide();
  SetValue(index);
}

// Unlike Hide, leaves activation alone, since it runs while the drop-down is being disabled or
// destroyed. A second call finds the reference empty and does nothing.
void Dropdown::ReleaseList() {
  if (GameObject* list = list_.get()) Destroy(list);
  list_.reset();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  ReleaseList();
}

void Dropdown::OnDestroy() { ReleaseList(); }

// A friend of Dropdown, which lets the reflection code below reach the private index.
struct DropdownFields {
  static constexpr auto value = &Dropdown::value_;
};

SD_COMPONENT(Dropdown) {
  ReflectSelectable(t);
  t.Field("options", &Dropdown::options);
  t.Field("value", DropdownFields::value);
  t.Field("captionText", &Dropdown::captionText);
  t.Field("onValueChanged", &Dropdown::onValueChanged);
  t.Field("itemHeight", &Dropdown::itemHeight);
  t.Field("itemFontSize", &Dropdown::itemFontSize);
  t.Field("listColor", &Dropdown::listColor);
  t.Field("itemTextColor", &Dropdown::itemTextColor);
  t.Field("selectedItemColor", &Dropdown::selectedItemColor);
}

}  // namespace sd
