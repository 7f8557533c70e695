#pragma once
// A screen-space canvas: the root of a UI tree. It covers the screen and scales its
// content from a reference resolution, so that a layout made for 720 x 1280 fits any
// window. Its Transform sits at the screen's centre with the scale factor, which makes
// the world position of every element below it a position in screen pixels.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sd {

class RectTransform;

SD_ENUM(CanvasScreenMatch, int, MatchWidthOrHeight = 0, Expand = 1)

// Owned by its object; while active and enabled it is drawn and takes pointers.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{720, 1280};
  // MatchWidthOrHeight: 0 scales by the width ratio, 1 by the height ratio, between blends
  // them logarithmically (a window far from the reference shape crops the reference area).
  // Expand: the smaller ratio, so the whole reference area shows in a window of any shape.
  CanvasScreenMatch screenMatchMode = CanvasScreenMatch::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;  // higher draws later, on top

  // Canvas units to screen pixels, as of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  // The scale factor for a screen of w x h pixels.
  float ScaleFactorFor(int w, int h) const;
  // Places the canvas over a w x h screen and lays out every element below it, unless
  // nothing a layout reads has changed since the last one: the screen size, this canvas's
  // fields and Transform, any element's inputs (RectTransform::inputStamp) and the shape
  // of any tree (GameObject::structureStamp).
  void Layout(int w, int h);
  // The same, changed or not.
  void LayoutNow(int w, int h);
  // Layout passes run by all canvases, skipped ones not counted: for tests and profiles.
  static uint64_t passCount();
  // Whether this canvas is the top of its tree (no canvas above it).
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Active root canvases in drawing order (sorting order, then activation order). The
  // list is the registry's; it stays valid until the next activation change.
  static const std::vector<Canvas*>& ActiveCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the last layout was made from.
  struct LayoutKey {
    int w = -1, h = -1;
    Vector2 referenceResolution;
    float match = 0;
    CanvasScreenMatch mode = CanvasScreenMatch::MatchWidthOrHeight;
    uint64_t inputs = 0, structure = 0, transform = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey CurrentKey(int w, int h) const;
  float scaleFactor_ = 1;
  uint64_t enableSerial_ = 0;
  LayoutKey laidKey_;
};

}  // namespace sd
