// GlDevice: checks of the current OpenGL ES context, clearing, the viewport and reading pixels back.
#include "engine/render/gl_device.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Gathers the GL queries and small state changes that need only the current context, and the
// picture type that carries a frame out of it. ReadPixels copies the current viewport into an
// RgbaImage with its bottom row first; At reads that order directly, while WritePng reverses it
// before encoding. Failures come back as a false result with an error text, or as an empty image.
std::array<std::uint8_t, 4> RgbaImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 4;
  return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

bool RgbaImage::WritePng(const std::string& path, std::string& error) const {
  if (empty()) {
    error = "there is no picture to write to " + path + "; render a frame first";
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> topFirst(pixels.size());
  for (int row = 0; row < height; ++row) {
    // Stored row height - 1 goes first: with a height of 3, rows 2, 1, 0 are copied in that order.
    std::memcpy(&topFirst[row * stride], &pixels[(height - 1 - row) * stride], stride);
  }
  // Encoded in memory and written here: stbi_write_png does not check its writes.
  std::vector<char> png;
  // Captures nothing, so it converts to the plain function pointer stb expects; the vector arrives
  // through context. It appends, so output delivered in several pieces stays in order.
  const auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<char>*>(context);
    bytes->insert(bytes->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, topFirst.data(), static_cast<int>(stride)) == 0) {
    error = "cannot encode the screenshot " + path;
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write the screenshot " + path + ": " + std::strerror(errno) +
            "; check that its folder exists and is writable";
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose comes first in the condition so that the file is closed even after a short write. Its
  // result counts because buffered bytes may fail to reach the disk only then.
  if (std::fclose(file) != 0 || !written) {
    error = "cannot write the screenshot " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool GlDevice::CheckContext(std::string& error) {
  // "OpenGL ES 3.0 Mesa ...", or "OpenGL ES 3.0 (WebGL 2.0)" in a browser; desktop GL names no "ES".
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString can return null, for instance on an error, and a std::string must not be built
  // from that.
  const std::string version = text != nullptr ? text : "";
  constexpr std::string_view kEs = "OpenGL ES ";
  if (version.rfind(kEs, 0) != 0) {
    error = "the current GL context is \"" + version + "\", not OpenGL ES; the renderer needs an OpenGL ES 3.0 context";
    return false;
  }
  // atoi stops at the dot, so "OpenGL ES 3.2 Mesa" gives 3.
  const int major = std::atoi(version.c_str() + kEs.size());
  if (major < 3) {
    error =
        "the current context is " + version + "; the renderer needs OpenGL ES 3.0 or later (install the Mesa drivers)";
    return false;
  }
  return true;
}

std::string GlDevice::RendererName() {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return text != nullptr ? text : "";
}

bool GlDevice::IsSoftwareRenderer(std::string_view rendererName) {
  std::string name(rendererName);
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view software :
       {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "software renderer", "basic render driver"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

bool GlDevice::ScreenHasDepth() {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // The attachment query looks at the bound framebuffer, so the window's own, 0, is bound just for
  // the question.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  return type != GL_NONE;
}

glm::ivec2 GlDevice::ViewportSize() {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  return {viewport[2], viewport[3]};
}

void GlDevice::Clear(const Color& color) {
  // glClear obeys the write masks; a depth or colour mask left off by an earlier draw would keep
  // old contents. Both stay on afterwards.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

unsigned GlDevice::NewClampedTexture(int filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL's default minifying filter needs mipmaps, without which the texture would be incomplete. No
  // storage is allocated here, and the caller owns the name.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

RgbaImage GlDevice::ReadPixels() {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  RgbaImage image;
  if (viewport[2] <= 0 || viewport[3] <= 0) return image;
  image.width = viewport[2];
  image.height = viewport[3];
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  // Packs rows without padding, to match the buffer size: an alignment of 8 would add 4 bytes to
  // each row of an odd width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(viewport[0], viewport[1], image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  return image;
}

std::string GlDevice::TakeError() {
  const GLenum code = glGetError();
  if (code == GL_NO_ERROR) return {};
  // GL may hold more than one error flag; draining them keeps an old error from being reported by
  // the next call.
  while (glGetError() != GL_NO_ERROR) {
  }
  switch (code) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "GL error " + std::to_string(code);
  }
}

}  // namespace engine
