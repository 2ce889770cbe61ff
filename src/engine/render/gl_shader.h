// GlShader: a linked GL program built from `#version 300 es` sources, with cached uniform locations;
// built at once, or deferred until it is first used or its turn comes.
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
  // Keeps the sources and builds nothing yet: compiling every program up front would hold up the
  // first frame for programs it does not draw with. Built by the first Use, or by BuildNow, on the
  // context current then; one that does not build logs why once and draws nothing.
  static std::unique_ptr<GlShader> Defer(std::string_view name, std::string_view vertexSource,
                                         std::string_view fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  const std::string& name() const { return name_; }
  // Builds a deferred program first; 0 when it does not build.
  GLuint program();
  void Use();
  // False for a deferred program not built yet, and for one that failed.
  bool IsBuilt() const { return program_ != 0; }
  // True for a deferred program that has not been tried yet.
  bool IsWaiting() const { return waiting_; }
  // Builds a deferred program now if it is still waiting; false when it does not build.
  bool BuildNow();
  // Lets the driver free what its compiler keeps between builds; a later build brings it back.
  static void ReleaseCompiler();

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
  bool waiting_ = false;  // deferred and not tried yet
  std::string vertexSource_;
  std::string fragmentSource_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
