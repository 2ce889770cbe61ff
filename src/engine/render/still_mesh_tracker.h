// StillMeshTracker: tells the meshes that have been drawn unchanged for a while from those that move.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;
class MeshRenderer;

class StillMeshTracker {
 public:
  // A mesh is still once it has been drawn `settleFrames` frames in a row with the same mesh (and
  // mesh version), world matrix and material values. Each time a still mesh changes, it has to stay
  // unchanged twice as long before it counts as still again (up to `longestSettleFrames`), so that
  // something that keeps stopping and starting does not keep invalidating what was kept of it.
  explicit StillMeshTracker(int settleFrames = 8, int longestSettleFrames = 240)
      : settleFrames_(settleFrames), longestSettleFrames_(longestSettleFrames) {}

  // Called for every mesh a frame draws, at most once each: true when it is still.
  bool Observe(const MeshRenderer& renderer, const Material& material, const Mat4& model);
  // Forgets the meshes this frame did not draw: one that shows again starts as moving.
  void EndFrame();

  int trackedCount() const { return static_cast<int>(records_.size()); }

 private:
  struct Record {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t meshVersion = 0;
    Mat4 model{1.0f};
    Material material;
    std::uint64_t textureVersion = 0;
    int unchangedFrames = 0;
    int settleFrames = 0;
    std::uint64_t lastFrame = 0;
  };

  static bool SameMesh(const Record& record, const std::shared_ptr<const Mesh>& mesh);

  std::unordered_map<const MeshRenderer*, Record> records_;
  std::uint64_t frame_ = 1;
  int settleFrames_;
  int longestSettleFrames_;
};

}  // namespace engine
