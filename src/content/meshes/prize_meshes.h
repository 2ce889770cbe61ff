// The prize stage's meshes: the statuettes, the pedestal, the mould's pieces and the hammer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace content {

// Statuettes stand on their origin (y up), at most kStatuetteHeight tall and kStatuetteRadius
// from the y axis, so a cutting plane offset of -2 along (-0.3, 0.99, -1.2) keeps all of them.
inline constexpr float kStatuetteHeight = 1.35f;
inline constexpr float kStatuetteRadius = 0.36f;

// A trophy cup, a star on a column, a smith with a raised hammer and a cog on a plinth.
std::vector<std::shared_ptr<engine::Mesh>> BuildStatuetteMeshes();

// A round plinth standing on its origin, kPedestalHeight tall.
inline constexpr float kPedestalHeight = 0.8f;
inline constexpr float kPedestalRadius = 0.55f;
std::shared_ptr<engine::Mesh> BuildPedestalMesh();

// The funnel of the mould's lid: a cone open at the top, standing on its origin.
inline constexpr float kFunnelHeight = 0.35f;
std::shared_ptr<engine::Mesh> BuildFunnelMesh();

// The hammer's parts in the hammer's own space: the grip at the origin, the handle along +x, the
// head at its far end with the striking faces towards +y and -y.
inline constexpr float kHammerHandleLength = 1.5f;
inline const engine::Vec3 kHammerHeadSize{0.38f, 0.62f, 0.38f};
std::shared_ptr<engine::Mesh> BuildHammerHandleMesh();
std::shared_ptr<engine::Mesh> BuildHammerHeadMesh();

}  // namespace content
