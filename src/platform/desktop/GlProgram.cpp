/*
 * Turns a vertex and a fragment source into one linked program. The constructor compiles both
 * stages through Compile, attaches and links them, and from then on the object owns just the
 * program name, which the destructor deletes. Each failure path deletes the GL objects made so far
 * before it throws, so a failed construction leaves none behind.
 */
#include "platform/desktop/GlProgram.h"

#include <vector>

#include "base/Error.h"

namespace quillon::desktop {

namespace {

GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint size = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
  // Holds at least one zeroed byte, so log.data() is a terminated string even when the driver
  // reports a log length of 0.
  std::vector<char> log(static_cast<size_t>(size > 0 ? size : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteShader(shader);
  throw InvalidOperationError(std::string("the ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                              " shader of '" + std::string(name) + "' does not compile: " + log.data());
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (const Error&) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Both shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  GLint size = 0;
  glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &size);
  std::vector<char> log(static_cast<size_t>(size > 0 ? size : 1));
  glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  // A constructor that throws never gets its destructor run, so the program has to be deleted
  // here.
  glDeleteProgram(program_);
  throw InvalidOperationError("the program '" + std::string(name) + "' does not link: " + log.data());
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

}  // namespace quillon::desktop
