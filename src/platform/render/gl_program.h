#pragma once
// A linked GL ES 3 shader program. Engine layer only.
#include <epoxy/gl.h>

#include <string>

#include "platform/core/result.h"

namespace sd {

// Owns the GL program; made and destroyed with the GL context current.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; the error holds the driver's log.
  Status Build(const char* name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

// A 1 x 1 opaque white texture with point filtering, for shaders that multiply a texture
// by a colour when there is no texture. The caller owns it (glDeleteTextures).
GLuint CreateWhiteTexture();

}  // namespace sd
