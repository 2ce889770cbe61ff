// GlShader: a linked GL program built from `#version 300 es` sources, with cached uniform locations.
#include "engine/render/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Compiles and links a vertex and fragment source pair into a program, either at once through
// Build or on first use through Defer. Both go through Link, which calls Compile for each stage
// and passes the driver's log back in the error text. A deferred shader keeps its sources until
// BuildNow, reached from Use by way of program(), links them once. Uniforms are set on the program
// in use, so Use must come before Set; before a deferred build, Set does nothing.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

// A driver with no log reports length 0; the buffer still holds one zero byte, so the result is an
// empty string.
std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view name, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed explicitly because a string view need not end in a zero byte.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  error = "the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of \"" +
          std::string(name) + "\" does not compile: " + ShaderLog(shader);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

namespace {

// The linked program, or 0 with `error` saying why.
GLuint Link(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (vertex == 0) return 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (fragment == 0) {
    // The vertex stage has already compiled here and nothing else holds it, so it would leak
    // without this.
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion; GL frees them when the program goes, so this
  // covers the failed link below too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "the shader \"" + std::string(name) + "\" does not link: " + ProgramLog(program);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace

void GlShader::ReleaseCompiler() { glReleaseShaderCompiler(); }

std::unique_ptr<GlShader> GlShader::Build(std::string_view name, std::string_view vertexSource,
                                          std::string_view fragmentSource, std::string& error) {
  const GLuint program = Link(name, vertexSource, fragmentSource, error);
  if (program == 0) return nullptr;
  return std::unique_ptr<GlShader>(new GlShader(std::string(name), program));
}

// Makes no GL calls, so a bad source shows up only at first use, in the log, and not as a null
// result here.
std::unique_ptr<GlShader> GlShader::Defer(std::string_view name, std::string_view vertexSource,
                                          std::string_view fragmentSource) {
  std::unique_ptr<GlShader> shader(new GlShader(std::string(name), 0));
  shader->waiting_ = true;
  shader->vertexSource_ = vertexSource;
  shader->fragmentSource_ = fragmentSource;
  return shader;
}

// Returns whether there is a usable program. Calls after the first just repeat the outcome.
bool GlShader::BuildNow() {
  if (!waiting_) return program_ != 0;
  // Cleared before linking, so a failed shader is neither compiled nor logged again on each use.
  waiting_ = false;
  std::string error;
  program_ = Link(name_, vertexSource_, fragmentSource_, error);
  vertexSource_ = {};
  fragmentSource_ = {};
  if (program_ == 0) Log::Error(error + "; what it draws is left out");
  return program_ != 0;
}

GLuint GlShader::program() {
  BuildNow();
  return program_;
}

GlShader::~GlShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

// After a failed build this binds program 0, and the Set calls that follow are skipped.
void GlShader::Use() { glUseProgram(program()); }

// Asks the driver once per uniform name. The -1 for a name the program lacks, or that the linker
// dropped as unused, is cached as well, and Set then skips it. The -1 for a missing program is not
// cached, so lookups work once a deferred build succeeds.
GLint GlShader::Location(const char* uniform) {
  if (program_ == 0) return -1;  // a program that failed takes no uniforms
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, location);
  return location;
}

void GlShader::Set(const char* uniform, int value) {
  if (const GLint at = Location(uniform); at >= 0) glUniform1i(at, value);
}
void GlShader::Set(const char* uniform, float value) {
  if (const GLint at = Location(uniform); at >= 0) glUniform1f(at, value);
}
void GlShader::Set(const char* uniform, const Vec2& value) {
  if (const GLint at = Location(uniform); at >= 0) glUniform2fv(at, 1, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const Vec3& value) {
  if (const GLint at = Location(uniform); at >= 0) glUniform3fv(at, 1, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const Vec4& value) {
  if (const GLint at = Location(uniform); at >= 0) glUniform4fv(at, 1, glm::value_ptr(value));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void GlShader::Set(const char* uniform, const glm::mat3& value) {
  if (const GLint at = Location(uniform); at >= 0) glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const Mat4& value) {
  if (const GLint at = Location(uniform); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
