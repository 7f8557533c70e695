/*
 * Draws a UI draw list with one shader and one streamed vertex buffer. The first Draw runs Init,
 * and a failure there is remembered, so later calls return false without building again. Each
 * further Draw uploads the whole list and issues one draw call per batch, in list order. Drawing
 * and destruction both make GL calls, so the GL context must be current for them.
 */
#include "platform/ui/ui_gl_renderer.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/gl_program.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_draw_list.h"

namespace sd {

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 0 goes to -1, 400 to 0 and 800 to 1. The y
// axis is not flipped, as both spaces have their origin side at the bottom.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace

UIGlRenderer::~UIGlRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

bool UIGlRenderer::Init() {
  if (Status built = program_.Build("ui", kVertex, kFragment); !built.ok()) {
    Log::Errorf("ui: shader not built, the UI is not drawn: {}", built.error);
    return false;
  }
  screenLoc_ = program_.Uniform("uScreen");
  texLoc_ = program_.Uniform("uTex");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set, because each of them records the buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, r)));
  glBindVertexArray(0);

  // Plain-colour quads sample this, so that one shader serves both kinds.
  white_ = CreateWhiteTexture();
  return true;
}

bool UIGlRenderer::Draw(const UIDrawList& list, int widthPx, int heightPx) {
  if (failed_) return false;
  if (!program_.id() && !Init()) {
    failed_ = true;
    return false;
  }
  const auto& verts = list.vertices();
  if (verts.empty()) return true;

  glUseProgram(program_.id());
  glUniform2f(screenLoc_, static_cast<float>(widthPx), static_cast<float>(heightPx));
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Colours are straight, so the source is multiplied by its alpha here. Alpha itself uses GL_ONE
  // so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and the uploads below need it.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = verts.size() * sizeof(UIVertex);
  if (bytes > capacity_) {
    // Twice the need, so that a slowly growing UI does not reallocate each frame: 1000 bytes
    // reserve 2000. The old contents may go, as the whole list is uploaded next.
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());

  for (const UIBatch& b : list.batches()) {
    glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture->glTexture() : white_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
  }
  // Blending stays on, and depth test and culling stay off, so whatever draws next must set the
  // state it needs.
  glBindVertexArray(0);
  glUseProgram(0);
  return true;
}

}  // namespace sd
