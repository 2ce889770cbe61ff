// Component: enabling, sequences and access to the owner.
#include "engine/core/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Links a component to its owner's world: a changed enabled flag becomes a wake, enable or disable
// call there, and sequences run on its scheduler. The owner pointer is used unchecked, so it must
// be set first.
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive owner only the flag changes, and the world is not told.
  if (!owner_->activeInHierarchy() || destroyRequested_) return;
  World& owner = world();
  if (!enabled) {
    owner.DeliverDisable(*this);
  } else if (!awoken_) {
    owner.Wake(*this);
  } else {
    owner.DeliverEnable(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyRequested_ && owner_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // Only the owner's state counts here: a disabled component on an active object can still start a
  // sequence.
  if (!owner_->activeInHierarchy() || owner_->IsDestroying()) {
    Log::Warning(
        fmt::format("'{}' cannot start a timed sequence while its scene object is inactive or destroyed; "
                    "activate the object first",
                    name()));
    return {};
  }
  return world().scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
  handle.Stop();
  // Empties the caller's own variable, which is why the handle is taken by reference.
  handle = {};
}

void Component::StopAllSequences() { world().scheduler().StopAllOf(*this); }

}  // namespace engine
