// The warning for an authored reference left unset.
#include "engine/core/reference_check.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/log_once.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

void ReferenceCheck::Missing(std::string_view field) {
  ++missingCount_;
  const std::string type = TypeName(typeid(component_));
  const std::string& object = component_.name();
  // Keyed by object name, so a pool of copies of one template warns once, not once per copy.
  component_.world().logOnce().WarningFor(
      fmt::format("{}.{}@{}", type, field, object),
      fmt::format("'{}': {}.{} is not set, so the {} skips what needs it; set it in the object's template", object,
                  type, field, type));
}

}  // namespace engine
