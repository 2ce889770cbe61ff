// libFuzzer's entry point for one target, chosen when the program is built (SCRAPCAST_FUZZ_TARGET).
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareTargets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::SCRAPCAST_FUZZ_TARGET(data, size);
}
