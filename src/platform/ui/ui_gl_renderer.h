#pragma once
// Draws a UIDrawList with GL ES 3.0: one shader, one streaming vertex buffer, one draw
// call per texture batch. Render thread only, with the GL context current.
#include <cstddef>

#include "platform/render/gl_program.h"

namespace sd {

class UIDrawList;

// Owns its GL objects; create and destroy it with the GL context current.
class UIGlRenderer {
 public:
  UIGlRenderer() = default;
  ~UIGlRenderer();
  UIGlRenderer(const UIGlRenderer&) = delete;
  UIGlRenderer& operator=(const UIGlRenderer&) = delete;

  // Draws the list over a w x h pixel target. False (and one error line) when the
  // shader cannot be built.
  bool Draw(const UIDrawList& list, int widthPx, int heightPx);

 private:
  bool Init();
  bool failed_ = false;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0, white_ = 0;
  int screenLoc_ = -1, texLoc_ = -1;
  size_t capacity_ = 0;  // bytes in vbo_
};

}  // namespace sd
