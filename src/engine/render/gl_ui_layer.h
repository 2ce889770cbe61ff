// GlUiLayer: the interface's picture kept while its quads stay the same, and put on the screen with
// one quad per box it covers rather than every widget drawn again.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_quad_batch.h"
#include "engine/render/gl_triangle_stream.h"
#include "engine/render/shadow_footprint.h"
#include "engine/render/texture_2d.h"

namespace engine {

class GlUiLayer {
 public:
  // Frames in a row the quads must stay the same before their picture is kept, so that a widget
  // that changes every frame costs no keeping.
  static constexpr int kStillFramesBeforeKeeping = 3;

  GlUiLayer();
  ~GlUiLayer();
  GlUiLayer(const GlUiLayer&) = delete;
  GlUiLayer& operator=(const GlUiLayer&) = delete;

  // Puts `frame` on a screen of `size` pixels with the interface's program in use and its blending
  // on. From the kept picture (premultiplied alpha, blended over the screen) when the frame is the
  // same as the ones before it: the same quads from the same textures, at the same versions and
  // sampling, with the atlas written `atlasWrites` times, on a screen of the same size; otherwise
  // directly. True when drawn from the kept picture.
  bool Present(GlQuadBatch& frame, const glm::ivec2& size, std::uint64_t atlasWrites);

  // Frames drawn from the kept picture since the layer was made.
  int keptFrameCount() const { return keptFrames_; }
  // Texels the kept picture takes; 0 before anything was kept.
  int texelCount() const { return storage_.x * storage_.y; }

 private:
  // What a run's pixels depend on besides its vertices.
  struct RunKey {
    const Texture2D* texture = nullptr;  // none: the atlas
    std::weak_ptr<const Texture2D> alive;
    std::uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    int firstVertex = 0;
    int vertexCount = 0;
  };
  static RunKey KeyOf(const QuadRun& run);
  static bool Same(const RunKey& before, const QuadRun& now);

  bool SameAsBefore(const GlQuadBatch& frame, const glm::ivec2& size, std::uint64_t atlasWrites) const;
  void Remember(const GlQuadBatch& frame, const glm::ivec2& size, std::uint64_t atlasWrites);
  // Draws `frame` into the kept picture, box by box; false when it cannot be kept.
  bool Keep(GlQuadBatch& frame, const glm::ivec2& size);
  void AddCompositeQuad(const PixelBox& box, const glm::ivec2& at);
  bool MakeStorage(const glm::ivec2& size);
  void Composite();

  std::vector<float> floats_;
  std::vector<RunKey> runs_;
  glm::ivec2 size_{0};
  std::uint64_t atlasWrites_ = 0;
  int stillFrames_ = 0;
  bool kept_ = false;
  bool unusable_ = false;  // the driver cannot draw into the layer's texture
  int keptFrames_ = 0;

  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  glm::ivec2 storage_{0};
  GlTriangleStream composite_{2, 2, 4};  // a quad per covered box, sampling its packed copy
  int opaqueVertices_ = 0;               // the first ones: boxes drawn without blending
};

}  // namespace engine
