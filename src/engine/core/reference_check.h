// ReferenceCheck: the authored references a component needs, checked once when it wakes.
//
// A component lists them in RequireReferences:
//
//   void RequireReferences(engine::ReferenceCheck& check) const override {
//     check.Require("image", image);
//     check.Require("currentLevelInfo", currentLevelInfo);
//   }
//
// Each one left unset gives one warning per world, naming the object, the component and the
// field; the component still wakes and skips what needs the reference. A reference that may be
// left empty on purpose is not listed.
#pragma once

#include <string_view>

namespace engine {

class Component;

class ReferenceCheck {
 public:
  explicit ReferenceCheck(const Component& component) : component_(component) {}

  // `reference` is anything that tests as set or not: a pointer, a Ref, an ObjectTemplate.
  template <class R>
  void Require(std::string_view field, const R& reference) {
    if (!static_cast<bool>(reference)) Missing(field);
  }

  int missingCount() const { return missingCount_; }

 private:
  void Missing(std::string_view field);

  const Component& component_;
  int missingCount_ = 0;
};

}  // namespace engine
