// The renderer's GLSL sources, each written once as `#version 300 es`.
#pragma once

namespace engine::gl_shader_sources {

// Meshes: one directional light plus ambient, main colour x main texture x vertex colour, emission,
// and a cutting plane in object space that discards the fragments on its positive side.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vObjectPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vObjectPosition = aPosition;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vObjectPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uCuttingPlane;
uniform int uCut;
uniform int uLit;
out vec4 fragColor;
void main() {
  if (uCut != 0 && dot(uCuttingPlane.xyz, vObjectPosition) + uCuttingPlane.w > 0.0) discard;
  vec4 base = uColor * texture(uMainTexture, vUv) * vColor;
  vec3 light = vec3(1.0);
  if (uLit != 0) {
    float len = length(vNormal);
    float facing = len > 0.0 ? max(dot(vNormal / len, uToLight), 0.0) : 0.0;
    light = uAmbient + uLightColor * facing;
  }
  fragColor = vec4(base.rgb * light + uEmission, base.a);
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
