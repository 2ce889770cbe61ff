// Singleton<T>: component base that registers the first live instance of T as T::Instance().
#pragma once

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace game {

// T derives from Singleton<T>. A later instance is neither registered nor destroyed; it only logs.
// Subclasses that override Awake or OnDestroy call the base's.
template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance, unchanged: none before the first one is created and after it is
  // destroyed. It never searches for or creates one.
  static T* Instance() { return instance.Get(); }
  // A registered instance that has been destroyed counts as absent.
  static bool IsInitialized() { return instance.IsAlive(); }

  void Awake() override {
    if (!instance) {
      instance = static_cast<T*>(this);
      return;
    }
    engine::Log::Info(
        fmt::format("There are object with type {} already created ", engine::TypeName(typeid(*instance.Get()))));
  }

  void OnDestroy() override {
    if (instance.Get() == this) instance = nullptr;
  }

 private:
  inline static engine::Ref<T> instance;
};

}  // namespace game
