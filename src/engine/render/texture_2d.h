// Texture2D: an 8-bit RGBA image kept on the CPU; Apply marks it for upload by the GPU backend.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
 public:
  // Sizes below 1 are raised to 1 with a warning. New textures are opaque white.
  Texture2D(int width, int height, bool mipmaps = false);

  int width() const { return width_; }
  int height() const { return height_; }
  bool mipmaps() const { return mipmaps_; }

  // (0, 0) is the bottom-left pixel. Channels are clipped to [0, 1] and stored in 8 bits, so
  // GetPixel returns the nearest 8-bit value. Points outside the texture are ignored.
  void SetPixel(int x, int y, const Color& color);
  // Points outside the texture follow wrapMode (repeat, or the nearest edge pixel).
  Color GetPixel(int x, int y) const;
  // Row by row from the bottom; refused with a warning unless there are width x height colours.
  void SetPixels(const std::vector<Color>& colors);
  std::vector<Color> GetPixels() const;
  // Marks the pixels set so far as ready for upload.
  void Apply();

  // Sampler state; the backend reads it at draw time, so it needs no Apply.
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // RGBA bytes, width x height x 4, rows from the bottom, as the last Apply left them.
  const std::vector<std::uint8_t>& appliedBytes() const { return *applied_; }
  // Bumped by each Apply; starts at 1 so that a new texture is uploaded once.
  std::uint64_t version() const { return version_; }

 private:
  using Bytes = std::vector<std::uint8_t>;

  // The pixels, made this texture's own before a write: until then they are shared with what was
  // applied last (or with a copy of the texture), so that a texture applied once is kept once.
  Bytes& WritablePixels();

  int width_;
  int height_;
  bool mipmaps_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  WrapMode wrapMode_ = WrapMode::Repeat;
  std::shared_ptr<Bytes> pixels_;
  std::shared_ptr<const Bytes> applied_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
