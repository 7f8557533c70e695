#pragma once
// Base of every screen. A screen is showing exactly while its object is active; the
// screen manager shows and closes screens by name.
#include <any>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "ui/ui_base_type.h"

// A component on the screen's root object, owned by the scene.
class UIBase : public sd::Component {
 public:
  UIBaseType m_kBaseType = UIBaseType::Normal;  // set in the scene

  // Once, when the component first wakes (for a hidden screen: at its first show, after OnEnter).
  virtual void OnAwake() = 0;
  // A hidden screen is being shown with `data` (passed through unchanged, often empty).
  virtual void OnEnter(const std::any& data) = 0;
  // Not called by the manager.
  virtual void OnExit() = 0;
  // A showing screen is shown again with `data`.
  virtual void OnRreash(const std::any& data) = 0;
  // The UIConfig name the screen answers to.
  virtual std::string GetName() = 0;
  // How the manager remembers it; only the answer after its first show counts.
  virtual UIBaseType GetBaseType() = 0;

  void Awake() override { OnAwake(); }

  // Adds the base fields to a concrete screen's reflection entry.
  template <class S>
  static void ReflectBase(sd::TypeBuilder<S>& t) {
    t.Field("m_kBaseType", static_cast<UIBaseType S::*>(&UIBase::m_kBaseType));
  }
};
