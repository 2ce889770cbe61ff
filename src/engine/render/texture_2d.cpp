// Pixel storage of Texture2D: 8-bit clipping, wrap on read, and the applied pixels for upload.
#include "engine/render/texture_2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {
namespace {

// Stores RGBA texels as bytes in two shared buffers: `pixels_`, which is edited and read back, and
// `applied_`, the state last published by Apply. Apply only shares the pointer, and the first
// write after it makes a copy through WritablePixels, so edits stay out of the applied pixels
// until the next Apply.
std::uint8_t ToByte(float channel) {
  // NaN would pass through a clamp made of comparisons, and rounding it to an integer has no
  // defined result, so it becomes 0 first.
  return static_cast<std::uint8_t>(std::lround(math::Clamp01(std::isnan(channel) ? 0.0f : channel) * 255.0f));
}

float FromByte(std::uint8_t value) { return static_cast<float>(value) / 255.0f; }

int Wrap(int value, int size, WrapMode mode) {
  if (mode == WrapMode::Clamp) return std::clamp(value, 0, size - 1);
  // The remainder keeps the sign of `value`: -1 in a width of 4 gives -1, then 3.
  const int wrapped = value % size;
  return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

Texture2D::Texture2D(int width, int height, bool mipmaps)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), mipmaps_(mipmaps) {
  if (width < 1 || height < 1) {
    Log::Warning("Texture2D of " + std::to_string(width) + " x " + std::to_string(height) + " pixels was made " +
                 std::to_string(width_) + " x " + std::to_string(height_) + "; give both sizes as at least 1.");
  }
  pixels_ = std::make_shared<Bytes>(static_cast<std::size_t>(width_) * height_ * 4, std::uint8_t{255});
  Apply();
}

Texture2D::Bytes& Texture2D::WritablePixels() {
  // Another holder, such as `applied_`, keeps the old bytes. Once copied, the buffer has one owner
  // and further writes go in place.
  if (pixels_.use_count() > 1) pixels_ = std::make_shared<Bytes>(*pixels_);
  return *pixels_;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  // Writes outside are dropped, whereas GetPixel wraps or clamps its coordinates.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* texel = &WritablePixels()[(static_cast<std::size_t>(y) * width_ + x) * 4];
  texel[0] = ToByte(color.r);
  texel[1] = ToByte(color.g);
  texel[2] = ToByte(color.b);
  texel[3] = ToByte(color.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  const std::uint8_t* texel =
      &(*pixels_)[(static_cast<std::size_t>(Wrap(y, height_, wrapMode_)) * width_ + Wrap(x, width_, wrapMode_)) * 4];
  return {FromByte(texel[0]), FromByte(texel[1]), FromByte(texel[2]), FromByte(texel[3])};
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() * 4 != pixels_->size()) {
    Log::Warning("Texture2D::SetPixels got " + std::to_string(colors.size()) + " colours for a " +
                 std::to_string(width_) + " x " + std::to_string(height_) +
                 " texture and left it unchanged; pass one colour per pixel.");
    return;
  }
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[static_cast<std::size_t>(y) * width_ + x]);
  }
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> colors;
  colors.reserve(pixels_->size() / 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) colors.push_back(GetPixel(x, y));
  }
  return colors;
}

void Texture2D::Apply() {
  applied_ = pixels_;
  // The raised version lets users such as StillMeshTracker notice new pixels without comparing
  // them.
  ++version_;
}

}  // namespace engine
