// GlShader: a linked GL program built from `#version 300 es` sources, with cached uniform locations.
#include "engine/render/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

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

std::unique_ptr<GlShader> GlShader::Build(std::string_view name, std::string_view vertexSource,
                                          std::string_view fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (vertex == 0) return nullptr;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "the shader \"" + std::string(name) + "\" does not link: " + ProgramLog(program);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlShader>(new GlShader(std::string(name), program));
}

GlShader::~GlShader() { glDeleteProgram(program_); }

void GlShader::Use() const { glUseProgram(program_); }

GLint GlShader::Location(const char* uniform) {
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, location);
  return location;
}

void GlShader::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlShader::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlShader::Set(const char* uniform, const Vec2& value) {
  glUniform2fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const Vec3& value) {
  glUniform3fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const Vec4& value) {
  glUniform4fv(Location(uniform), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const glm::mat3& value) {
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(const char* uniform, const Mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
