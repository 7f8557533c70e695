#pragma once
// A drop-down list: options with text, the selected index, and onValueChanged with the
// new index. A click opens the list on top of the canvas; a click on an option selects
// it, a click anywhere else closes the list.
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace sd {

struct DropdownOption {
  std::string text;
  std::string key;  // a text table key: while set, shown in the chosen language instead of `text`
  static void Reflect(RecordBuilder<DropdownOption>& r) {
    r.Field("text", &DropdownOption::text);
    r.Field("key", &DropdownOption::key);
  }
};

// Owned by its object. The open list is a temporary object under the root canvas that
// the drop-down creates and destroys.
class Dropdown : public Selectable {
 public:
  std::vector<DropdownOption> options;
  Ref<Text> captionText;  // shows the selected option's text
  UIEvent<int> onValueChanged;
  // Look of the open list, in canvas units.
  float itemHeight = 60;
  int itemFontSize = 28;
  Color listColor{1, 1, 1, 1};
  Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
  Color selectedItemColor{0.82f, 0.9f, 1, 1};

  int value() const { return value_; }
  // Selects an option (clamped to the list); fires onValueChanged when the index changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOption(std::string text);
  void AddOptions(const std::vector<std::string>& texts);
  // Removes every option; the value becomes 0.
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isShown() const { return static_cast<bool>(list_); }
  // Called by the open list when option `index` is clicked.
  void ChooseFromList(int index);

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  friend struct DropdownFields;
  int Clamp(int index) const;
  void ReleaseList();
  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace sd
