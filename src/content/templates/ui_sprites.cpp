// Icons rasterised from simple shapes with a few samples per pixel for smooth edges.
#include "content/templates/ui_sprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <numbers>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_2d.h"

namespace content {
namespace {

using engine::Vec2;

constexpr int kSize = 128;
constexpr int kSamples = 2;  // per pixel along each axis
constexpr float kPi = std::numbers::pi_v<float>;

// Whether a point of the icon, (-1, -1) bottom-left to (1, 1) top-right, is inside the shape.
using Shape = std::function<bool(Vec2)>;

// Coverage in alpha; a band `rim` wide inside the outline is drawn `rimShade` grey, so that the
// shape keeps an edge whatever its tint.
std::shared_ptr<engine::Texture2D> Rasterise(const Shape& shape, float rim = 0.0f, float rimShade = 1.0f) {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
  const float step = 2.0f / (kSize * kSamples);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      int inside = 0;
      int inner = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec2 p{-1.0f + ((x * kSamples + sx) + 0.5f) * step, -1.0f + ((y * kSamples + sy) + 0.5f) * step};
          if (!shape(p)) continue;
          ++inside;
          if (rim <= 0.0f || shape(p * (1.0f + rim / std::max(0.05f, glm::length(p))))) ++inner;
        }
      }
      const float coverage = static_cast<float>(inside) / (kSamples * kSamples);
      const float shade = inside == 0 ? 1.0f : rimShade + (1.0f - rimShade) * static_cast<float>(inner) / inside;
      texture->SetPixel(x, y, {shade, shade, shade, coverage});
    }
  }
  texture->SetWrapMode(engine::WrapMode::Clamp);
  texture->Apply();
  return texture;
}

// Even-odd test against a closed outline.
bool InPolygon(const std::vector<Vec2>& outline, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// Five points, the top one up.
bool InStar(Vec2 p) {
  static const std::vector<Vec2> outline = [] {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
      const float angle = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
      const float radius = i % 2 == 0 ? 0.97f : 0.42f;
      points.push_back({radius * std::cos(angle), radius * std::sin(angle) - 0.05f});
    }
    return points;
  }();
  return InPolygon(outline, p);
}

bool InSpeaker(Vec2 p) {
  const bool box = p.x >= -0.8f && p.x <= -0.45f && std::fabs(p.y) <= 0.28f;
  const float t = (p.x + 0.45f) / 0.45f;  // the cone widens from the box to its mouth
  const bool cone = t >= 0.0f && t <= 1.0f && std::fabs(p.y) <= 0.28f + t * 0.4f;
  return box || cone;
}

bool InWaves(Vec2 p) {
  const Vec2 centre{-0.1f, 0.0f};
  const float r = glm::length(p - centre);
  const float angle = std::atan2(p.y, p.x - centre.x);
  const bool facing = std::fabs(angle) < 0.8f;
  return facing && ((r > 0.42f && r < 0.56f) || (r > 0.7f && r < 0.84f));
}

bool InCross(Vec2 p) {
  const Vec2 q = p - Vec2(0.45f, 0.0f);
  const bool within = std::fabs(q.x) < 0.35f && std::fabs(q.y) < 0.35f;
  return within && (std::fabs(q.x - q.y) < 0.13f || std::fabs(q.x + q.y) < 0.13f);
}

bool InWeight(Vec2 p) {
  // A kettlebell: a round body and a handle ring over it.
  const bool body = glm::length(p - Vec2(0.0f, -0.25f)) < 0.62f;
  const float ring = glm::length(p - Vec2(0.0f, 0.42f));
  const bool handle = ring < 0.45f && ring > 0.27f && p.y > 0.2f;
  return body || handle;
}

bool InFlame(Vec2 p) {
  // A drop pointing up: a round base that narrows to a tip, with a notch of the inner flame.
  const Vec2 base{0.0f, -0.35f};
  const float r = 0.52f;
  const bool bulb = glm::length(p - base) < r;
  const float height = (p.y - base.y) / (0.95f - base.y);
  const bool tip = p.y > base.y && height <= 1.0f && std::fabs(p.x) < r * (1.0f - height) * (1.0f - height * 0.2f);
  const bool hollow = glm::length(p - Vec2(0.0f, -0.45f)) < 0.22f;
  return (bulb || tip) && !hollow;
}

bool InDisc(Vec2 p) { return glm::length(p) < 0.95f; }

}  // namespace

std::shared_ptr<engine::Texture2D> BuildUiSprite(const char* name) {
  const std::string_view which = name;
  if (which == kStarSprite) return Rasterise(InStar, 0.12f, 0.72f);
  if (which == kSoundOnSprite) return Rasterise([](Vec2 p) { return InSpeaker(p) || InWaves(p); });
  if (which == kSoundOffSprite) return Rasterise([](Vec2 p) { return InSpeaker(p) || InCross(p); });
  if (which == kWeightSprite) return Rasterise(InWeight);
  if (which == kFlameSprite) return Rasterise(InFlame);
  return Rasterise(InDisc);
}

void RegisterUiSprites(engine::RenderSystem& render) {
  constexpr std::array kNames{kStarSprite, kSoundOnSprite, kSoundOffSprite, kWeightSprite, kFlameSprite, kDiscSprite};
  // Each icon is rasterised on a thread of its own where there are threads: the start scene, and so
  // the first frame, waits for the slowest one alone.
  const auto launch = std::thread::hardware_concurrency() > 1 ? std::launch::async : std::launch::deferred;
  std::array<std::future<std::shared_ptr<engine::Texture2D>>, kNames.size()> icons;
  for (std::size_t i = 0; i < kNames.size(); ++i) icons[i] = std::async(launch, BuildUiSprite, kNames[i]);
  for (std::size_t i = 0; i < kNames.size(); ++i) render.RegisterSprite(kNames[i], icons[i].get());
}

}  // namespace content
