// GlUiLayer: the interface's picture kept while its quads stay the same, and put on the screen with
// one quad per box it covers rather than every widget drawn again.
#include "engine/render/gl_ui_layer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/ui_layer_boxes.h"

namespace engine {

// The composite's quads sit on whole pixels, so each screen pixel reads exactly its own texel.
GlUiLayer::GlUiLayer() : texture_(GlDevice::NewClampedTexture(GL_NEAREST)) { glGenFramebuffers(1, &framebuffer_); }

GlUiLayer::~GlUiLayer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

bool GlUiLayer::Present(GlQuadBatch& frame, const glm::ivec2& size, std::uint64_t atlasWrites) {
  if (unusable_) {
    frame.Draw();
    return false;
  }
  // Quads drawn before the atlas started over are on the screen already, and the rest follow them.
  const bool still = !frame.flushedEarly() && SameAsBefore(frame, size, atlasWrites);
  if (!still) {
    Remember(frame, size, atlasWrites);
    stillFrames_ = 0;
    kept_ = false;
    frame.Draw();
    return false;
  }
  ++stillFrames_;
  if (!kept_ && stillFrames_ >= kStillFramesBeforeKeeping) kept_ = Keep(frame, size);
  if (!kept_) {
    frame.Draw();
    return false;
  }
  Composite();
  ++keptFrames_;
  return true;
}

GlUiLayer::RunKey GlUiLayer::KeyOf(const QuadRun& run) {
  RunKey key;
  key.firstVertex = run.firstVertex;
  key.vertexCount = run.vertexCount;
  if (!run.texture) return key;
  key.texture = run.texture.get();
  key.alive = run.texture;
  key.version = run.texture->version();
  key.filter = run.texture->filterMode();
  key.wrap = run.texture->wrapMode();
  return key;
}

// A texture gone since, even if another now lives at its address, is not the same texture.
bool GlUiLayer::Same(const RunKey& before, const QuadRun& now) {
  if (before.texture != now.texture.get() || before.firstVertex != now.firstVertex ||
      before.vertexCount != now.vertexCount)
    return false;
  if (!now.texture) return true;
  return !before.alive.expired() && before.version == now.texture->version() &&
         before.filter == now.texture->filterMode() && before.wrap == now.texture->wrapMode();
}

bool GlUiLayer::SameAsBefore(const GlQuadBatch& frame, const glm::ivec2& size, std::uint64_t atlasWrites) const {
  if (size != size_ || atlasWrites != atlasWrites_ || frame.runs().size() != runs_.size()) return false;
  for (std::size_t index = 0; index < runs_.size(); ++index) {
    if (!Same(runs_[index], frame.runs()[index])) return false;
  }
  return frame.floats() == floats_;
}

void GlUiLayer::Remember(const GlQuadBatch& frame, const glm::ivec2& size, std::uint64_t atlasWrites) {
  floats_ = frame.floats();
  runs_.clear();
  for (const QuadRun& run : frame.runs()) runs_.push_back(KeyOf(run));
  size_ = size;
  atlasWrites_ = atlasWrites;
}

namespace {

struct Boxes {
  std::vector<PixelBox> boxes;  // the opaque ones first
  std::size_t opaque = 0;
};

// The boxes `frame` covers; those a quad of opaque plain colour fills whole need no blending.
Boxes CoveredBoxesOf(const GlQuadBatch& frame, const glm::ivec2& size) {
  constexpr int kFloats = GlQuadBatch::kFloatsPerVertex;
  std::vector<std::pair<Vec2, Vec2>> quads;
  std::vector<std::pair<Vec2, Vec2>> opaque;
  const std::vector<float>& floats = frame.floats();
  for (const QuadRun& run : frame.runs()) {
    for (int vertex = run.firstVertex; vertex < run.firstVertex + run.vertexCount;
         vertex += GlQuadBatch::kVerticesPerQuad) {
      // A quad's first corner is its minimum and its third its maximum.
      const float* first = &floats[static_cast<std::size_t>(vertex) * kFloats];
      const float* third = first + 2 * kFloats;
      quads.push_back({{first[0], first[1]}, {third[0], third[1]}});
      const bool plain = !run.texture && first[2] == third[2] && first[3] == third[3];
      if (plain && first[7] >= 1.0f) opaque.push_back(quads.back());
    }
  }
  Boxes covered{CoveredBoxes(quads, size)};
  const auto filled = [&opaque](const PixelBox& box) { return FilledWhole(box, opaque); };
  covered.opaque = static_cast<std::size_t>(std::stable_partition(covered.boxes.begin(), covered.boxes.end(), filled) -
                                            covered.boxes.begin());
  return covered;
}

}  // namespace

bool GlUiLayer::Keep(GlQuadBatch& frame, const glm::ivec2& size) {
  const auto [boxes, opaque] = CoveredBoxesOf(frame, size);
  composite_.Clear();
  opaqueVertices_ = static_cast<int>(opaque) * GlQuadBatch::kVerticesPerQuad;
  if (boxes.empty()) return true;
  const PackedBoxes packed = PackInRows(boxes, size.x);
  if (!MakeStorage(packed.size)) return false;

  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  GLfloat previousClear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, previousClear);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  for (std::size_t index = 0; index < boxes.size(); ++index) {
    const PixelBox& box = boxes[index];
    const glm::ivec2 at = packed.at[index];
    // The whole screen moved by whole pixels, so the box's pixels land on its packed texels as
    // they would on the screen.
    glViewport(at.x - box.min.x, at.y - box.min.y, size.x, size.y);
    glScissor(at.x, at.y, box.max.x - box.min.x, box.max.y - box.min.y);
    frame.Draw();
    AddCompositeQuad(box, at);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  glClearColor(previousClear[0], previousClear[1], previousClear[2], previousClear[3]);
  composite_.Upload();
  return true;
}

void GlUiLayer::AddCompositeQuad(const PixelBox& box, const glm::ivec2& at) {
  const Vec2 texels(storage_);
  const Vec2 uvMin = Vec2(at) / texels;
  const Vec2 uvMax = Vec2(at + box.max - box.min) / texels;
  const auto corner = [&](const glm::ivec2& pixel, const Vec2& uv) {
    composite_.AddVertex(
        {static_cast<float>(pixel.x), static_cast<float>(pixel.y), uv.x, uv.y, 1.0f, 1.0f, 1.0f, 1.0f});
  };
  corner(box.min, uvMin);
  corner({box.max.x, box.min.y}, {uvMax.x, uvMin.y});
  corner(box.max, uvMax);
  corner(box.min, uvMin);
  corner(box.max, uvMax);
  corner({box.min.x, box.max.y}, {uvMin.x, uvMax.y});
}

// Storage of exactly `size` texels, so the kept picture takes no more memory than the boxes it holds.
bool GlUiLayer::MakeStorage(const glm::ivec2& size) {
  if (size == storage_) return true;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (size.x > largest || size.y > largest) return false;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLint previousFramebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  storage_ = size;
  if (!complete) {
    unusable_ = true;
    Log::Warning("the driver cannot draw into an RGBA8 texture; the interface is drawn widget by widget every frame");
  }
  return complete;
}

void GlUiLayer::Composite() {
  if (composite_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Where the kept picture is opaque, blending would give its texels as they are, at a higher cost.
  glDisable(GL_BLEND);
  composite_.Draw(0, opaqueVertices_);
  glEnable(GL_BLEND);
  // The kept picture holds colours already multiplied by their alpha.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  composite_.Draw(opaqueVertices_, composite_.vertexCount() - opaqueVertices_);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
