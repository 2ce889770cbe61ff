// GlDevice: checks of the current OpenGL ES context, clearing, the viewport and reading pixels back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// An 8-bit RGBA picture with rows from the bottom, as GL reads the screen.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height x 4

  bool empty() const { return pixels.empty(); }
  // (0, 0) is the bottom-left pixel, as screen points are; outside the image gives zeros.
  std::array<std::uint8_t, 4> At(int x, int y) const;
  // Writes a PNG (top row first, as viewers expect); false with `error` when the file cannot be made.
  bool WritePng(const std::string& path, std::string& error) const;
};

// Operations on whatever GL context is current on the calling thread.
class GlDevice {
 public:
  // False, with `error` saying what is there instead, unless the current context is OpenGL ES 3.0
  // or later, which every shader of the renderer is written for.
  static bool CheckContext(std::string& error);
  // What the driver calls its renderer (GL_RENDERER), such as "llvmpipe (LLVM 15.0.6, 256 bits)".
  static std::string RendererName();
  // Whether a renderer of that name shades on the CPU: Mesa's llvmpipe and softpipe, SwiftShader,
  // and the software fallbacks of Apple and Microsoft.
  static bool IsSoftwareRenderer(std::string_view rendererName);
  // Whether the window's own framebuffer has a depth buffer.
  static bool ScreenHasDepth();
  // The area GL draws to now, in pixels.
  static glm::ivec2 ViewportSize();
  static void Clear(const Color& color);
  // A new 2D texture, bound, that samples with `filter` (GL_NEAREST or GL_LINEAR) and clamps at its edges.
  static unsigned NewClampedTexture(int filter);
  // The colour buffer of the current frame, before it is swapped.
  static RgbaImage ReadPixels();
  // The first GL error since the last call, as text, or empty.
  static std::string TakeError();
};

}  // namespace engine
