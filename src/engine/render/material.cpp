// Named property access of Material, mapped onto its fixed fields where the name is one of them.
#include "engine/render/material.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

// Routes a value that is set or read by name either to a fixed field or to one of two maps, one
// for vectors and one for floats. Whether the emission colour and cutting plane names count as
// fixed depends on the current shader, so the same name reaches the field under "lit" and a map
// under "unlit". Storing a name in one map removes it from the other, so a name holds one kind of
// value there at a time.
Material::Material(std::string shader) { SetShader(std::move(shader)); }

bool Material::IsKnownShader(std::string_view shader) {
  return shader == "lit" || shader == "unlit" || shader == "particle" || shader == "ui";
}

void Material::SetShader(std::string shader) {
  // This only warns, and the name is stored either way. IsLit tests for the three other shaders,
  // so an unknown name also offers the emission colour and the cutting plane.
  if (!IsKnownShader(shader)) {
    Log::Warning("Material shader \"" + shader +
                 "\" is unknown and draws as \"lit\"; use \"lit\", \"unlit\", \"particle\" or \"ui\".");
  }
  shader_ = std::move(shader);
}

void Material::SetPattern(SurfacePattern pattern, float repeatsPerUnit) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  if (!(repeatsPerUnit > 0.0f)) {
    Log::Warning("a surface pattern repeats a positive number of times per unit, not " +
                 std::to_string(repeatsPerUnit) + "; it repeats once per unit");
    repeatsPerUnit = 1.0f;
  }
  pattern_ = pattern;
  patternRepeatsPerUnit_ = repeatsPerUnit;
}

bool Material::IsFixed(std::string_view name) const {
  if (name == kColor || name == kMainTexture) return true;
  return IsLit() && (name == kEmissionColor || name == kCuttingPlane);
}

bool Material::HasProperty(std::string_view name) const {
  return IsFixed(name) || vectors_.contains(name) || floats_.contains(name);
}

void Material::SetColor(std::string_view name, const Color& color) { SetVector(name, color.ToVec4()); }

void Material::SetVector(std::string_view name, const Vec4& value) {
  if (name == kColor) {
    color_ = {value.x, value.y, value.z, value.w};
  } else if (name == kEmissionColor && IsLit()) {
    emissionColor_ = {value.x, value.y, value.z, value.w};
  } else if (name == kCuttingPlane && IsLit()) {
    // The vector has no room for the enabled flag, so GetVector returns the same four numbers
    // whether the plane is on or off.
    cuttingPlane_ = {Vec3(value), value.w, true};
  } else if (name == kMainTexture) {
    Log::Warning("Material property \"_MainTex\" is a texture and takes no colour or vector; use SetMainTexture.");
  } else {
    if (const auto found = floats_.find(name); found != floats_.end()) floats_.erase(found);
    vectors_.insert_or_assign(std::string(name), value);
  }
}

Color Material::GetColor(std::string_view name) const {
  const Vec4 value = GetVector(name);
  return {value.x, value.y, value.z, value.w};
}

Vec4 Material::GetVector(std::string_view name) const {
  if (name == kColor) return color_.ToVec4();
  if (name == kEmissionColor && IsLit()) return emissionColor_.ToVec4();
  if (name == kCuttingPlane && IsLit()) return Vec4(cuttingPlane_.normal, cuttingPlane_.distance);
  const auto found = vectors_.find(name);
  // Zero also comes back for "_MainTex" and for a name held as a float; HasProperty tells an
  // absent name from a stored zero.
  return found == vectors_.end() ? Vec4(0.0f) : found->second;
}

void Material::SetFloat(std::string_view name, float value) {
  if (IsFixed(name)) {
    Log::Warning("Material property \"" + std::string(name) +
                 "\" is not a float and was left unchanged; set it with SetColor or SetVector.");
    return;
  }
  if (const auto found = vectors_.find(name); found != vectors_.end()) vectors_.erase(found);
  floats_.insert_or_assign(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
  const auto found = floats_.find(name);
  return found == floats_.end() ? 0.0f : found->second;
}

}  // namespace engine
