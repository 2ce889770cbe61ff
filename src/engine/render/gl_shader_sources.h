// The renderer's GLSL sources, each written once as `#version 300 es`.
// Floats are highp where a pass covers much of the screen: Mesa's software renderer narrows
// mediump to 16 bits and back, which costs it more per fragment than the work itself.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::gl_shader_sources {

// `source` with `#define` lines for `names` after its version line.
inline std::string WithDefines(std::string_view source, std::initializer_list<std::string_view> names) {
  const std::size_t line = source.find('\n') + 1;
  std::string result(source.substr(0, line));
  for (std::string_view name : names) result += "#define " + std::string(name) + "\n";
  return result + std::string(source.substr(line));
}

// What every mesh program lights with: the scene's lights, the colour curves (sRGB to linear and
// back, the filmic tone map) and the surface's light, one copy for the full and the light look.
// Joined after a stage's version line and defines (MeshStage), so the defines reach it: with
// QUICK_HIGHLIGHT the highlight takes one exp2 in place of a power (a log2 and an exp2), for the
// programs that light at every pixel on a software renderer.
inline constexpr const char* kMeshLight = R"(precision highp float;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uFillColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uExposure;

vec3 ToLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }

// The sRGB curve: its straight foot as it is, and above it a fit of three square roots, which a
// software renderer takes far faster than a power; the fit is within a quarter of an 8-bit step.
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c);
  vec3 s2 = sqrt(s1);
  vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * sqrt(s2) - 0.022541147 * c;
  return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}

vec3 Filmic(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

// Linear light as the screen shows it.
vec3 Display(vec3 light) { return ToSrgb(Filmic(light * uExposure)); }

vec3 Surroundings(vec3 direction) {
  return mix(uGroundAmbient, uSkyAmbient, clamp(direction.y * 0.5 + 0.5, 0.0, 1.0));
}

// Blinn's highlight for the cosine between the normal and the halfway vector, brighter the sharper.
float Highlight(float nDotH, float power) {
#ifdef QUICK_HIGHLIGHT
  // x^p = 2^(p log2 x), with log2 x taken to second order about 1, where a highlight lives.
  float d = nDotH - 1.0;
  float shape = exp2(power * 1.442695 * d * (1.0 - 0.5 * d));
#else
  float shape = pow(max(nDotH, 0.0), power);
#endif
  return shape * (power + 8.0) / 32.0;
}

// What a surface sends to the eye, in linear light: all but the key light (`withoutKey`), and what
// the key light adds where it reaches (`keyShare`). `n` and `toEye` are unit vectors; `metal` and
// `gloss` are within 0 to 1.
void SurfaceLight(vec3 n, vec3 toEye, vec3 albedo, float metal, float gloss, out vec3 withoutKey, out vec3 keyShare) {
  // Wrapped diffuse: the light reaches a little past the side faces, as a big soft lamp would.
  float key = clamp((dot(n, uToLight) + 0.2) / 1.2, 0.0, 1.0);
  float fill = max(dot(n, toEye), 0.0);
  float diffuseShare = 1.0 - 0.65 * metal;
  // Metals mirror their surroundings in their own colour; other surfaces keep a faint sheen.
  vec3 mirrorTint = mix(vec3(0.04), albedo, metal);
  vec3 mirrored = Surroundings(reflect(-toEye, n)) * 1.6;
  float facing = 1.0 - fill;
  float facing2 = facing * facing;
  float edge = facing2 * facing2 * facing;
  vec3 reflection = mirrored * mix(mirrorTint, vec3(1.0), edge * gloss * 0.5) * mix(0.15, 1.0, metal);
  vec3 halfway = normalize(uToLight + toEye);
  float highlight = Highlight(dot(n, halfway), mix(8.0, 96.0, gloss)) * step(0.0, dot(n, uToLight));
  withoutKey = albedo * (Surroundings(n) + uFillColor * fill) * diffuseShare + reflection * gloss;
  keyShare = uLightColor * (albedo * key * diffuseShare + mirrorTint * highlight * gloss);
}
)";

// A mesh program's stage as the driver takes it: the version line, a `#define` for each of
// `defines`, the shared light (kMeshLight), then `body`, one of the mesh sources below.
inline std::string MeshStage(std::string_view body, std::initializer_list<std::string_view> defines = {}) {
  std::string source = "#version 300 es\n";
  for (std::string_view name : defines) source += "#define " + std::string(name) + "\n";
  return source + kMeshLight + std::string(body);
}

// Meshes, lit in linear space: a key light that the shadow map can hide, a soft fill from the
// camera and a sky-to-ground ambient, so no face is black; main colour x main texture x vertex
// colour x an optional pattern's detail; a highlight and a reflection of the sky and ground that
// metals tint with their own colour; emission; then the filmic tone map and sRGB for the screen.
// Built with CUT defined, it also discards the fragments on the positive side of a cutting plane
// in object space (kept out of the other builds so that hidden fragments are rejected before
// shading); with PATTERN, it lays the pattern texture over the colour.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform vec3 uModelScale;
uniform float uShadowNormalOffset;
out vec3 vObjectPosition;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vPatternPosition;
out vec3 vPatternNormal;
out vec3 vShadowPosition;
void main() {
  vObjectPosition = aPosition;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vPatternPosition = aPosition * uModelScale;
  vPatternNormal = aNormal;
  // Looked up a little off the surface, so that a face does not shadow itself.
  float nLength = length(vNormal);
  vec3 offset = nLength > 0.0 ? vNormal / nLength * uShadowNormalOffset : vec3(0.0);
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + offset, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp sampler2DShadow;
in vec3 vObjectPosition;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vPatternPosition;
in vec3 vPatternNormal;
in vec3 vShadowPosition;
uniform sampler2D uMainTexture;
uniform sampler2D uPatternTexture;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uShadowed;
uniform float uPatternRepeats;
uniform vec4 uColor;
uniform vec3 uEmission;  // linear when lit; as authored when not
uniform vec3 uCameraPosition;
uniform float uMetallic;
uniform float uGlossiness;
uniform vec4 uCuttingPlane;
uniform int uLit;
out vec4 fragColor;

// Four filtered looks spread over about three texels: a soft edge, not a staircase.
float KeyLightReaching() {
  if (uShadowed == 0) return 1.0;
  vec3 p = vShadowPosition;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 o = uShadowTexel * 1.2;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z)));
}

// The pattern across the face's own two axes, in units of the model's size.
vec4 PatternDetail() {
#ifndef PATTERN
  return vec4(0.5, 0.5, 0.5, 1.0);
#else
  vec3 a = abs(vPatternNormal);
  vec2 uv = a.x >= a.y && a.x >= a.z ? vPatternPosition.zy : a.y >= a.z ? vPatternPosition.xz : vPatternPosition.xy;
  return texture(uPatternTexture, uv * uPatternRepeats);
#endif
}

void main() {
#ifdef CUT
  if (dot(uCuttingPlane.xyz, vObjectPosition) + uCuttingPlane.w > 0.0) discard;
#endif
  vec4 base = uColor * texture(uMainTexture, vUv) * vColor;
  if (uLit == 0) {
    fragColor = vec4(base.rgb + uEmission, base.a);
    return;
  }
  vec4 detail = PatternDetail();
  vec3 albedo = ToLinear(base.rgb) * detail.rgb * 2.0;
  float len = length(vNormal);
  vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
#ifdef CUT
  // Through a cut the inside shows: its faces turn their backs to the camera.
  if (!gl_FrontFacing) n = -n;
#endif
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float metal = clamp(uMetallic, 0.0, 1.0) * detail.a;
  float gloss = clamp(uGlossiness, 0.0, 1.0) * detail.a;
  vec3 withoutKey;
  vec3 keyShare;
  SurfaceLight(n, toEye, albedo, metal, gloss, withoutKey, keyShare);
  fragColor = vec4(Display(withoutKey + keyShare * KeyLightReaching() + uEmission), base.a);
}
)";

// The light look's meshes, for renderers that shade on the CPU: the same light as the full look's,
// worked out at the vertices, tone-mapped and encoded for the screen there, once with the key light
// and once without it. A fragment takes one filtered shadow look-up and mixes the two, then
// multiplies in the main texture and, with PATTERN, the pattern's detail; with CUT it discards the
// cut side and shows the inside, lit without the key light. No power, no branch per fragment.
// Built with METAL, the vertices pass on what the fragments light with instead (kLightMetalFragment).
inline constexpr const char* kLightMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform vec3 uModelScale;
uniform float uShadowNormalOffset;
uniform int uShadowed;
uniform float uPatternRepeats;
uniform vec4 uColor;
uniform vec3 uEmission;  // linear when lit; as authored when not
uniform vec3 uCameraPosition;
uniform float uMetallic;
uniform float uGlossiness;
uniform vec4 uCuttingPlane;
uniform int uLit;
out vec2 vUv;
out vec3 vShadowPosition;
#if defined(PATTERN) || defined(METAL)
out vec2 vPatternUv;
#endif
#ifdef CUT
out float vCutSide;
#endif
#ifdef METAL
out vec4 vBase;
out vec3 vNormal;
out vec3 vToEye;
#else
out vec3 vKeyLit;
out vec3 vKeyHidden;
out float vAlpha;
#ifdef CUT
out vec3 vInside;
#endif
#endif

// The screen's colours of a surface facing `n`: with the key light and without it.
void Shade(vec3 n, vec3 toEye, vec3 base, out vec3 keyLit, out vec3 keyHidden) {
  if (uLit == 0) {
    keyLit = base + uEmission;
    keyHidden = keyLit;
    return;
  }
  vec3 withoutKey;
  vec3 keyShare;
  SurfaceLight(n, toEye, ToLinear(base), clamp(uMetallic, 0.0, 1.0), clamp(uGlossiness, 0.0, 1.0), withoutKey,
               keyShare);
  keyLit = Display(withoutKey + keyShare + uEmission);
  keyHidden = Display(withoutKey + uEmission);
}

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = uNormalMatrix * aNormal;
  float nLength = length(normal);
  vec3 n = nLength > 0.0 ? normal / nLength : vec3(0.0, 1.0, 0.0);
  vec4 base = uColor * aColor;
  vUv = aUv;
  // Looked up a little off the surface, so that a face does not shadow itself; unshadowed, the
  // look-up's depth of 0 passes everywhere.
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
  vShadowPosition.z = uShadowed == 0 ? -1.0 : min(vShadowPosition.z, 1.0);
#if defined(PATTERN) || defined(METAL)
  vec3 a = abs(aNormal);
  vec3 p = aPosition * uModelScale;
  vPatternUv = (a.x >= a.y && a.x >= a.z ? p.zy : a.y >= a.z ? p.xz : p.xy) * uPatternRepeats;
#endif
#ifdef CUT
  vCutSide = dot(uCuttingPlane.xyz, aPosition) + uCuttingPlane.w;
#endif
  vec3 toEye = uCameraPosition - world.xyz;
#ifdef METAL
  vBase = base;
  vNormal = n;
  vToEye = toEye;
#else
  vAlpha = base.a;
  toEye = normalize(toEye);
  Shade(n, toEye, base.rgb, vKeyLit, vKeyHidden);
#ifdef CUT
  vec3 insideKeyLit;
  Shade(-n, toEye, base.rgb, insideKeyLit, vInside);
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLightMeshFragment = R"(
precision highp sampler2DShadow;
in vec3 vKeyLit;
in vec3 vKeyHidden;
in float vAlpha;
in vec2 vUv;
in vec3 vShadowPosition;
#ifdef PATTERN
in vec2 vPatternUv;
uniform sampler2D uPatternTexture;
#endif
#ifdef CUT
in float vCutSide;
in vec3 vInside;
#endif
uniform sampler2D uMainTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
#ifdef CUT
  if (vCutSide > 0.0) discard;
#endif
  vec3 colour = mix(vKeyHidden, vKeyLit, texture(uShadowMap, vShadowPosition));
#ifdef CUT
  colour = gl_FrontFacing ? colour : vInside;
#endif
  vec4 texel = texture(uMainTexture, vUv);
#ifdef PATTERN
  texel.rgb *= texture(uPatternTexture, vPatternUv).rgb * 2.0;
#endif
  fragColor = vec4(colour * texel.rgb, vAlpha * texel.a);
}
)";

// The light look's metals (with kLightMeshVertex built with METAL): a highlight is smaller than the
// faces of the models it shows on, so metals are lit at every pixel, as the full look lights them,
// but with one shadow look-up and the quick highlight. They always take a pattern's detail (plain
// white when they have none), whose alpha keeps rust and the like from shining. With CUT, the
// inside shows through the cut, lit without the key light as the other light programs light it.
inline constexpr const char* kLightMetalFragment = R"(
precision highp sampler2DShadow;
in vec4 vBase;
in vec3 vNormal;
in vec3 vToEye;
in vec2 vUv;
in vec2 vPatternUv;
in vec3 vShadowPosition;
#ifdef CUT
in float vCutSide;
#endif
uniform sampler2D uMainTexture;
uniform sampler2D uPatternTexture;
uniform float uPatternGain;  // 2 for a pattern, whose mid grey is neutral; 1 for plain white
uniform sampler2DShadow uShadowMap;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uGlossiness;
out vec4 fragColor;
void main() {
#ifdef CUT
  if (vCutSide > 0.0) discard;
#endif
  vec4 base = vBase * texture(uMainTexture, vUv);
  vec4 detail = texture(uPatternTexture, vPatternUv);
  // Never zero from a unit normal at each vertex but where they point opposite ways.
  vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-8));
  float reach = texture(uShadowMap, vShadowPosition);
#ifdef CUT
  if (!gl_FrontFacing) {
    n = -n;
    reach = 0.0;
  }
#endif
  vec3 withoutKey;
  vec3 keyShare;
  SurfaceLight(n, normalize(vToEye), ToLinear(base.rgb) * detail.rgb * uPatternGain, clamp(uMetallic, 0.0, 1.0) * detail.a,
               clamp(uGlossiness, 0.0, 1.0) * detail.a, withoutKey, keyShare);
  fragColor = vec4(Display(withoutKey + keyShare * reach + uEmission), base.a);
}
)";

// The shadow map: depth only, seen from the key light.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision highp float;
void main() {}
)";

// Particles: camera-facing quads built on the CPU, in world space, unlit.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A round spot that fades towards its edge, so particles need no texture.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float fade = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
  if (fade <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// The scene's picture put on the screen: one triangle that covers it, scaled by bilinear filtering.
// Built with SMOOTH, edges are smoothed (FXAA): where the four corners around a pixel differ in
// brightness, the picture is blended along the edge they show, and no more than the local range.
inline constexpr const char* kCompositeVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kCompositeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel of the scene's picture
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec3 centre = texture(uScene, vUv).rgb;
#ifndef SMOOTH
  fragColor = vec4(centre, 1.0);
#else
  // Each corner look lands between four pixels, so it is already their average.
  vec2 h = uTexel * 0.5;
  float nw = Luma(texture(uScene, vUv + vec2(-h.x, h.y)).rgb);
  float ne = Luma(texture(uScene, vUv + h).rgb);
  float sw = Luma(texture(uScene, vUv - h).rgb);
  float se = Luma(texture(uScene, vUv + vec2(h.x, -h.y)).rgb);
  float m = Luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.04, hi * 0.12)) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  // Across the brightness gradient is along the edge.
  vec2 along = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float damp = max((nw + ne + sw + se) * 0.03125, 0.0078125);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -4.0, 4.0) * uTexel;
  vec3 near = 0.5 * (texture(uScene, vUv - along * 0.1667).rgb + texture(uScene, vUv + along * 0.1667).rgb);
  vec3 far = 0.5 * near + 0.25 * (texture(uScene, vUv - along * 0.5).rgb + texture(uScene, vUv + along * 0.5).rgb);
  float farLuma = Luma(far);
  fragColor = vec4(farLuma < lo || farLuma > hi ? near : far, 1.0);
#endif
}
)";

// Widgets and text: screen pixels from the bottom-left, tint x texture.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::gl_shader_sources
