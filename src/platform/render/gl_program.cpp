/*
 * Builds shader programs, handing the driver's log back as the error, and makes a plain white
 * texture. Build compiles both stages before it creates the program, and each failure path deletes
 * the GL objects made up to then.
 */
#include "platform/render/gl_program.h"

#include <cstdint>
#include <vector>

#include "platform/render/gl_context.h"

namespace sd {

namespace {
// The driver's log of a shader or a program, read with the matching pair of GL calls.
std::string InfoLog(GLuint id, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog) {
  GLint len = 0;
  getLength(id, GL_INFO_LOG_LENGTH, &len);
  // GL counts the terminator in the length, so 0 or 1 means no log; the single zeroed char then
  // still reads as an empty string.
  std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
  getLog(id, len, nullptr, text.data());
  return text.data();
}

Result<GLuint> Compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    // An empty error would read as success.
    return Result<GLuint>::Fail(log.empty() ? "the driver gave no log" : log);
  }
  return {s, {}};
}
}  // namespace

GlProgram::~GlProgram() {
  // A GL call needs a current context, so nothing is deleted once the context is lost.
  if (program_ && GlContext::current()) glDeleteProgram(program_);
}

Status GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertexSource);
  if (!vs.ok()) return Status::Fail(std::string(name) + " vertex shader: " + vs.error);
  Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs.ok()) {
    glDeleteShader(vs.value);
    return Status::Fail(std::string(name) + " fragment shader: " + fs.error);
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs.value);
  glAttachShader(program_, fs.value);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here; GL frees it when the program goes.
  glDeleteShader(vs.value);
  glDeleteShader(fs.value);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the same id again.
    program_ = 0;
    return Status::Fail(std::string(name) + " link: " + log);
  }
  return {};
}

GLuint CreateWhiteTexture() {
  const uint8_t white[4] = {255, 255, 255, 255};
  GLuint tex = 0;
  glGenTextures(1, &tex);
  // The texture is still bound on return, replacing what the active unit had as its 2D texture.
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return tex;
}

}  // namespace sd
