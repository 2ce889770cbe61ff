// GlShader: a linked GL program built from `#version 300 es` sources, with cached uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

class GlShader {
 public:
  // None, with `error` naming the shader, the stage and the driver's log, when it does not build.
  static std::unique_ptr<GlShader> Build(std::string_view name, std::string_view vertexSource,
                                         std::string_view fragmentSource, std::string& error);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  const std::string& name() const { return name_; }
  GLuint program() const { return program_; }
  void Use() const;

  // Uniforms the program does not use (or that the compiler removed) are ignored.
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, const Vec2& value);
  void Set(const char* uniform, const Vec3& value);
  void Set(const char* uniform, const Vec4& value);
  void Set(const char* uniform, const glm::mat3& value);
  void Set(const char* uniform, const Mat4& value);

 private:
  GlShader(std::string name, GLuint program) : name_(std::move(name)), program_(program) {}
  GLint Location(const char* uniform);

  std::string name_;
  GLuint program_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
