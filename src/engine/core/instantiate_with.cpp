// The warning of a template that made no component of the kind asked for.
#include "engine/core/instantiate_with.h"

#include <fmt/format.h>

#include "engine/core/log_once.h"
#include "engine/core/type_name.h"

namespace engine::detail {

void SayTemplateLacks(World& world, std::string_view what, const std::type_info& wanted, bool emptyTemplate) {
  const std::string type = TypeName(wanted);
  if (emptyTemplate) {
    world.logOnce().WarningFor(
        fmt::format("template {} empty", what),
        fmt::format("{} has no object template, so nothing is made; author one with {} on its root", what, type));
    return;
  }
  world.logOnce().WarningFor(
      fmt::format("template {} lacks {}", what, type),
      fmt::format("the object template of {} has no {} on its root, so nothing is made of it; add {} to the template",
                  what, type, type));
}

}  // namespace engine::detail
