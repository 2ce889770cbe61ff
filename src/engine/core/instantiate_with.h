// InstantiateWith: runs an object template and hands back the component its root must carry.
#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {
// Warns once per world that `what` made no T: its template is empty, or its root lacks T.
void SayTemplateLacks(World& world, std::string_view what, const std::type_info& wanted, bool emptyTemplate);

template <class T>
T* RootComponentOrNone(World& world, SceneObject& root, std::string_view what) {
  if (T* found = root.GetComponent<T>()) return found;
  SayTemplateLacks(world, what, typeid(T), false);
  world.Destroy(root);
  return nullptr;
}
}  // namespace detail

// Instantiates `objectTemplate` under `parent` and returns the T on its root. An empty template
// makes nothing, and a root without a T is destroyed again; both give none and one warning per
// world naming `what` (the field or the name that holds the template) and T.
template <class T>
[[nodiscard]] T* InstantiateWith(World& world, const ObjectTemplate& objectTemplate, std::string_view what,
                                 SceneObject* parent = nullptr) {
  if (!objectTemplate) {
    detail::SayTemplateLacks(world, what, typeid(T), true);
    return nullptr;
  }
  return detail::RootComponentOrNone<T>(world, world.Instantiate(objectTemplate, parent), what);
}

template <class T>
[[nodiscard]] T* InstantiateWith(World& world, const ObjectTemplate& objectTemplate, std::string_view what,
                                 const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr) {
  if (!objectTemplate) {
    detail::SayTemplateLacks(world, what, typeid(T), true);
    return nullptr;
  }
  return detail::RootComponentOrNone<T>(world, world.Instantiate(objectTemplate, position, rotation, parent), what);
}

}  // namespace engine
