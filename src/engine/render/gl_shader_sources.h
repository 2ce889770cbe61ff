// The renderer's GLSL sources, each written once as `#version 300 es`.
#pragma once

namespace engine::gl_shader_sources {

// Meshes: a key light, a soft fill from the camera and a sky-to-ground ambient, so no face is black;
// main colour x main texture x vertex colour; a highlight and a reflection of the sky and ground that
// metals tint with their own colour; emission; a soft shoulder instead of a hard clip in the
// brightest places; and a cutting plane in object space that discards the fragments on its positive
// side.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vObjectPosition;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vObjectPosition = aPosition;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vObjectPosition;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uFillColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uMetallic;
uniform float uGlossiness;
uniform vec4 uCuttingPlane;
uniform int uCut;
uniform int uLit;
out vec4 fragColor;

vec3 Surroundings(vec3 direction) {
  return mix(uGroundAmbient, uSkyAmbient, clamp(direction.y * 0.5 + 0.5, 0.0, 1.0));
}

vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.85, 0.0);
  return min(c, 0.85) + 0.15 * (1.0 - exp(-over / 0.15));
}

void main() {
  if (uCut != 0 && dot(uCuttingPlane.xyz, vObjectPosition) + uCuttingPlane.w > 0.0) discard;
  vec4 base = uColor * texture(uMainTexture, vUv) * vColor;
  if (uLit == 0) {
    fragColor = vec4(base.rgb + uEmission, base.a);
    return;
  }
  float len = length(vNormal);
  vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  // Through a cut the inside shows: its faces turn their backs to the camera.
  if (!gl_FrontFacing && uCut != 0) n = -n;
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float metal = clamp(uMetallic, 0.0, 1.0);
  float gloss = clamp(uGlossiness, 0.0, 1.0);

  // Wrapped diffuse: the light reaches a little past the side faces, as a big soft lamp would.
  float key = clamp((dot(n, uToLight) + 0.2) / 1.2, 0.0, 1.0);
  float fill = max(dot(n, toEye), 0.0);
  vec3 diffuseLight = Surroundings(n) + uLightColor * key + uFillColor * fill;
  vec3 diffuse = base.rgb * diffuseLight * (1.0 - 0.65 * metal);

  // Metals mirror their surroundings in their own colour; other surfaces keep a faint sheen.
  vec3 mirrorTint = mix(vec3(0.04), base.rgb, metal);
  vec3 mirrored = Surroundings(reflect(-toEye, n)) * 1.6;
  float edge = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
  vec3 reflection = mirrored * mix(mirrorTint, vec3(1.0), edge * gloss * 0.5) * mix(0.15, 1.0, metal);

  float power = mix(8.0, 96.0, gloss);
  vec3 halfway = normalize(uToLight + toEye);
  float highlight = pow(max(dot(n, halfway), 0.0), power) * (power + 8.0) / 32.0 * step(0.0, dot(n, uToLight));
  vec3 specular = uLightColor * mirrorTint * highlight * gloss;

  fragColor = vec4(Shoulder(diffuse + reflection * gloss + specular + uEmission), base.a);
}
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
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float fade = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
  if (fade <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * fade);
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
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::gl_shader_sources
