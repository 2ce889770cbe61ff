// Demangled, unqualified type names.
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces, but not those inside template arguments.
  const std::size_t arguments = name.find('<');
  const std::size_t lastScope = name.rfind("::", arguments);
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  return name;
}

}  // namespace engine
