// The 3D maths the game needs on top of GLM: Euler degrees, rotation steps, interpolation, folding.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
// Unclamped for t outside [0, 1] only where the name says so.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
// Folds t back and forth over [0, length].
float PingPong(float t, float length);
// Wraps t into [0, length).
float Repeat(float t, float length);

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat Euler(const Vec3& degrees);
// The inverse of Euler: each angle in [0, 360).
Vec3 EulerAngles(const Quat& rotation);
// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quat Nlerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Turns at most maxDegrees towards target; lands exactly on target when within reach.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat Inverse(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Angle between two rotations in degrees, in [0, 180].
float Angle(const Quat& a, const Quat& b);
// Angle between two vectors in degrees, in [0, 180]; 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
// Rotation whose forward (+z) axis points along forward, with up as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

}  // namespace math
}  // namespace engine
