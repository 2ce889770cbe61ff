// Every input the fuzzers keep (the seed corpus and each crash found) runs cleanly through its target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace fuzz {

// Replays the stored input files through the fuzz targets as ordinary tests. KeptInputs lists a
// target's files of one kind, and the parameterised test joins corpus and crashes, reads each file
// whole and passes its bytes to the target's run function. A target's own failed check aborts the
// process, so it ends the test program instead of marking one test as failed.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

fs::path FuzzFolder() {
  // Without the variable, the path is relative to the working directory, which must then be the
  // source root.
  const char* source = std::getenv("SCRAPCAST_SOURCE_DIR");
  return fs::path(source != nullptr ? source : ".") / "tests" / "fuzz";
}

std::vector<fs::path> KeptInputs(std::string_view target, const char* kind) {
  std::vector<fs::path> inputs;
  const fs::path folder = FuzzFolder() / kind / target;
  // A missing folder counts as empty, so a target with no crashes passes; the corpus is checked
  // separately.
  if (!fs::is_directory(folder)) return inputs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  return inputs;
}

class KeptFuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(KeptFuzzInputs, RunThroughTheirTargetWithoutAFault) {
  const std::vector<fs::path> corpus = KeptInputs(GetParam().name, "corpus");
  EXPECT_FALSE(corpus.empty()) << "no seed corpus in " << (FuzzFolder() / "corpus" / GetParam().name);
  std::vector<fs::path> inputs = corpus;
  const std::vector<fs::path> crashes = KeptInputs(GetParam().name, "crashes");
  // Crash inputs are added even when the corpus check has failed, since EXPECT lets the test go
  // on.
  inputs.insert(inputs.end(), crashes.begin(), crashes.end());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream file(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, KeptFuzzInputs, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fuzz
