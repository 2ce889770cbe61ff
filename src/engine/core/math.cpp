// Euler conversions, rotation steps and scalar helpers.
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {
namespace {

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input: -450 gives -90, which the next step lifts to 270.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to 360 itself, which must fold to 0 to stay
  // below the upper bound.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

// std::clamp needs min <= max; the reverse is undefined behaviour.
float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return std::clamp(value, min, max); }

// At t = 1 the result is b itself: a + (b − a) can miss it by a rounding.
float Lerp(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return t >= 1.0f ? b : a + (b - a) * Clamp01(t); }
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) { return t >= 1.0f ? b : a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  // Testing reach first prevents overshoot, and a target already met never gets a step added.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // floor makes negatives wrap upwards: t = -1 with length 3 gives -1 + 3 = 2. Clamp absorbs
  // rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  const float folded = Repeat(t, length * 2.0f);
  // With length 3, t = 4 folds to 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(folded - length);
}

// The axis may have any length except zero, which cannot be normalised.
Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis)); }

Quat Euler(const Vec3& degrees) {
  const Quat x = AngleAxis(degrees.x, {1, 0, 0});
  const Quat y = AngleAxis(degrees.y, {0, 1, 0});
  const Quat z = AngleAxis(degrees.z, {0, 0, 1});
  // The rightmost factor acts first. EulerAngles takes its matrix terms from this same order, so
  // the two must change together.
  return y * x * z;
}

Vec3 EulerAngles(const Quat& rotation) {
  // m[column][row] of R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Near x = 90 or 270 degrees the cosine of x vanishes, and with it both arguments of each atan2
  // here.
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the roll into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  // asin yields only -90 to 90, so an authored x of 120 comes back as a different triple for the
  // same rotation.
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  const float clamped = Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot is negative picks the shorter way.
  const Quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quat(a.w + (target.w - a.w) * clamped, a.x + (target.x - a.x) * clamped,
                             a.y + (target.y - a.y) * clamped, a.z + (target.z - a.z) * clamped));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, so RotateTowards then lands on
  // its target.
  return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, the fraction is one third.
  return glm::slerp(from, to, maxDegrees / angle);
}

Quat Inverse(const Quat& rotation) { return glm::inverse(rotation); }

float Angle(const Vec3& from, const Vec3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-9f) return kIdentity;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // up parallel to forward, as when looking straight up, leaves no sideways direction, so the x
  // axis replaces up.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine::math
