// TypeName: a class's own name without namespaces, as log lines show it.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// "GameManager" for game::GameManager; the compiler's raw name if it cannot be demangled.
std::string TypeName(const std::type_info& type);

}  // namespace engine
