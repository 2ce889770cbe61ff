// GlBillboardBatch: camera-facing squares in world space (particles), drawn in one call per flush.
#include "engine/render/gl_billboard_batch.h"

namespace engine {

void GlBillboardBatch::Add(const Vec3& center, float size, const Color& color, const Vec3& right, const Vec3& up) {
  if (size <= 0.0f || color.a <= 0.0f) return;
  const Vec3 r = right * (size * 0.5f);
  const Vec3 u = up * (size * 0.5f);
  auto corner = [&](const Vec3& p, float s, float t) {
    stream_.AddVertex({p.x, p.y, p.z, s, t, color.r, color.g, color.b, color.a});
  };
  corner(center - r - u, 0.0f, 0.0f);
  corner(center + r - u, 1.0f, 0.0f);
  corner(center + r + u, 1.0f, 1.0f);
  corner(center - r - u, 0.0f, 0.0f);
  corner(center + r + u, 1.0f, 1.0f);
  corner(center - r + u, 0.0f, 1.0f);
}

}  // namespace engine
