#pragma once
// The marker screen: shows the marker variant chosen by the stored "MasicoType" and has
// it follow the runner.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "ui/ui_base.h"

class MasicoFollow;

class UIMasico : public UIBase {
 public:
  std::vector<sd::Ref<sd::GameObject>> m_MasicoType;  // the variants; set in the scene
  sd::Ref<MasicoFollow> m_masicoFollow;               // places the marker; may be absent

  void OnAwake() override {}
  // Both switch to the stored variant in place (a showing screen switches too).
  void OnEnter(const std::any&) override { ShowStoredVariant(); }
  void OnRreash(const std::any&) override { ShowStoredVariant(); }
  void OnExit() override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return UIBaseType::Resident; }

  // The variant shown now, or nullptr.
  sd::GameObject* currentMasico() const { return m_currentMasico.get(); }

 private:
  // A stored index outside the list keeps the variant shown before (none at first).
  void ShowStoredVariant();
  sd::Ref<sd::GameObject> m_currentMasico;
};
