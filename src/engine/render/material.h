// Material: a shader name and the values it draws with, fixed fields and named properties alike.
//
// Shaders: "lit" (main colour, main texture, emission colour, cutting plane), "unlit", "particle"
// and "ui" (main colour and main texture). The fixed fields are also reachable by name:
//   "_Color"               main colour (colour / vector)
//   "_MainTex"             main texture (SetMainTexture only)
//   "_EmissionColor"       emission colour (lit)
//   "_cutting_plane_norm"  cutting plane as (normal.xyz, distance) (lit)
// and the lit shader reads two floats when they are set:
//   "_Metallic"            0 (default) to 1: how much the surface mirrors in its own colour
//   "_Glossiness"          0 (default) to 1: how sharp and strong its highlight and reflection are
// Lit materials may also carry a surface pattern (SetPattern), procedural detail over their colour.
// Any other name holds a colour / vector or a float of its own. Copying a material copies every
// value and shares the texture, as the renderer's own copy does (MeshRenderer::material()).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/surface_pattern.h"
#include "engine/render/texture_2d.h"

namespace engine {

// The lit shader keeps the fragments p (object space) with dot(normal, p) + distance <= 0 and
// discards the rest, so a more negative distance shows more of the model.
struct CuttingPlane {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  bool enabled = false;

  friend bool operator==(const CuttingPlane&, const CuttingPlane&) = default;
};

class Material {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";
  static constexpr std::string_view kCuttingPlane = "_cutting_plane_norm";
  static constexpr std::string_view kMetallic = "_Metallic";
  static constexpr std::string_view kGlossiness = "_Glossiness";

  // An unknown shader name is kept with a warning; the backend draws it as "lit".
  explicit Material(std::string shader = "lit");

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // None draws as plain white.
  const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture2D> texture) { mainTexture_ = std::move(texture); }
  // Black (the default) adds no light.
  const Color& emissionColor() const { return emissionColor_; }
  void SetEmissionColor(const Color& color) { emissionColor_ = color; }
  const CuttingPlane& cuttingPlane() const { return cuttingPlane_; }
  void SetCuttingPlane(const CuttingPlane& plane) { cuttingPlane_ = plane; }
  // The lit shader lays `pattern` over the surface, `repeatsPerUnit` times per unit of the model's
  // size (its scale included) along the two axes across each face; None (the default) draws plain.
  SurfacePattern pattern() const { return pattern_; }
  float patternRepeatsPerUnit() const { return patternRepeatsPerUnit_; }
  void SetPattern(SurfacePattern pattern, float repeatsPerUnit = 1.0f);

  // True for the fixed properties the shader offers and for every named value set so far.
  bool HasProperty(std::string_view name) const;

  // Colours and vectors share one slot per name. Setting "_cutting_plane_norm" enables the plane.
  void SetColor(std::string_view name, const Color& color);
  void SetVector(std::string_view name, const Vec4& value);
  // Black / zero when the material has no such property.
  Color GetColor(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  // A float under the name of a colour or texture property is refused with a warning.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when absent

  // True for the four shaders the backend knows.
  static bool IsKnownShader(std::string_view shader);

  // Every value alike (the texture by identity).
  friend bool operator==(const Material&, const Material&) = default;

 private:
  bool IsLit() const { return shader_ != "unlit" && shader_ != "particle" && shader_ != "ui"; }
  bool IsFixed(std::string_view name) const;

  std::string shader_;
  Color color_ = Color::White();
  std::shared_ptr<Texture2D> mainTexture_;
  Color emissionColor_ = Color::Black();
  CuttingPlane cuttingPlane_;
  SurfacePattern pattern_ = SurfacePattern::None;
  float patternRepeatsPerUnit_ = 1.0f;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
