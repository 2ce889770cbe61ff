// GlQuadBatch: a frame's screen-space quads (position, uv, colour) in runs that share a texture,
// drawn in as few calls as the textures allow.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl_triangle_stream.h"
#include "engine/render/texture_2d.h"

namespace engine {

struct ScreenQuad {
  Vec2 min{0.0f};  // bottom-left corner, pixels from the bottom-left of the screen
  Vec2 max{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
  Color color = Color::White();
};

// Quads in a row that sample one texture: a texture of its own, or none for the interface's atlas.
struct QuadRun {
  std::shared_ptr<const Texture2D> texture;
  int firstVertex = 0;
  int vertexCount = 0;
};

// The caller binds the program; each run's texture is bound through `bind` as it is drawn.
class GlQuadBatch {
 public:
  using Binder = std::function<void(const std::shared_ptr<const Texture2D>&)>;
  static constexpr int kFloatsPerVertex = 8;  // position, uv, colour
  static constexpr int kVerticesPerQuad = 6;

  explicit GlQuadBatch(Binder bind) : bind_(std::move(bind)) {}

  // Starts a frame on a screen of `size` pixels: nothing added, nothing drawn yet, the atlas in use.
  void Begin(const glm::ivec2& size);
  // Quads added from now on sample `texture` (none: the atlas).
  void Use(const std::shared_ptr<const Texture2D>& texture);
  // Quads that would change no pixel are skipped: empty or inverted, fully transparent, or wholly
  // off the screen.
  void Add(const ScreenQuad& quad);
  bool empty() const { return stream_.empty(); }

  // Draws every run added since Begin or the last Flush; Draw again repeats it without uploading.
  void Draw();
  // Draws what was added since Begin or the last Flush, then forgets it: for a texture about to
  // change under quads that sample it.
  void Flush();
  // Whether part of this frame was drawn by Flush before the rest was added.
  bool flushedEarly() const { return flushedEarly_; }

  const std::vector<float>& floats() const { return stream_.floats(); }
  const std::vector<QuadRun>& runs() const { return runs_; }
  // Draw calls since the batch was made.
  int drawCount() const { return draws_; }

 private:
  Binder bind_;
  GlTriangleStream stream_{2, 2, 4};
  std::vector<QuadRun> runs_;
  std::shared_ptr<const Texture2D> texture_;
  glm::ivec2 size_{0};
  bool uploaded_ = false;
  bool flushedEarly_ = false;
  int draws_ = 0;
};

}  // namespace engine
