#pragma once
/// A linked OpenGL ES 3 shader program and its uniforms. Private to the desktop layer.

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace quillon::desktop {

/// Compiles and links at construction, throwing InvalidOperationError with the driver's log on failure.
/// Needs the renderer's context current. Main thread.
class GlProgram {
 public:
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  void Use() const { glUseProgram(program_); }
  /// -1 for a uniform the program lacks or the compiler removed; GL ignores writes to -1.
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace quillon::desktop
