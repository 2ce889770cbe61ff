// ObjectTemplate: a factory that builds a scene-object tree with its authored values.
#pragma once

#include <functional>

namespace engine {

class SceneObject;

// Builds a scene-object tree with its authored values into the given root.
using ObjectTemplate = std::function<void(SceneObject& root)>;

}  // namespace engine
