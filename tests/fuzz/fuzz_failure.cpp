// A failed check inside a fuzz target: say which, then abort so the input is kept as a crash.
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

namespace fuzz {

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
