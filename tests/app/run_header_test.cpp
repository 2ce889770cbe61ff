// The run header: what a run's options become in the trace's first line, and back.
#include "app/run_header.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using ::testing::HasSubstr;

TEST(RunHeader, ReadsBackWhatItWrites) {
  Options options;
  // The top of the 64-bit range, which would come back changed if the seed passed through a double
  // or a signed integer on the way.
  options.seed = 18446744073709551615u;
  options.levels = 4;
  options.timeLimitSeconds = 2.5;
  options.dataDir = "my data";
  options.autoplay = AutoplayMode::Random;
  options.replayPath = "old.jsonl";
  const RunHeader written = RunHeader::Of(options, {540, 960});
  EXPECT_EQ(written.audio, AudioMode::Device) << "a window's default sound output";

  // Through text, as a replay reads it.
  const auto fields = nlohmann::ordered_json::parse(written.ToTraceFields().dump());
  std::string error;
  const std::optional<RunHeader> read = RunHeader::FromTraceFields(fields, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->version, SCRAPCAST_VERSION);
  EXPECT_EQ(read->seed, 18446744073709551615u);
  EXPECT_FALSE(read->headless);
  EXPECT_EQ(read->canvas, engine::Vec2(540, 960));
  EXPECT_EQ(read->levels, 4);
  EXPECT_EQ(read->timeLimitSeconds, 2.5);
  // A limit that was not set comes back as not set, not as 0.
  EXPECT_FALSE(read->frames);
  EXPECT_EQ(read->dataDir, "my data");
  EXPECT_EQ(read->audio, AudioMode::Device);
  EXPECT_EQ(read->autoplay, AutoplayMode::Random);
  EXPECT_EQ(read->replayOf, "old.jsonl");
}

// Compares the whole text, so it fixes the order of the fields as well as their values. A null is
// written for each absent value instead of leaving the field out, which matters because the reader
// refuses a header that lacks a field such as the seed.
TEST(RunHeader, BuiltInDataAndMissingLimitsAreNull) {
  Options options;
  options.headless = true;
  options.seed = 7;
  EXPECT_EQ(RunHeader::Of(options, {1080, 1920}).ToTraceFields().dump(),
            R"({"version":")" SCRAPCAST_VERSION
            R"(","seed":7,"headless":true,"width":1080.0,"height":1920.0,"levels":null,"timeLimit":null,)"
            R"("frames":null,"data":null,"audio":"simulated","autoplay":"off","replay":null})");
}

TEST(RunHeader, AFieldMissingOrOfTheWrongKindIsNamed) {
  Options options;
  options.seed = 1;
  // A header that reads back correctly, so each case fails only through the one field it changes.
  const auto good = RunHeader::Of(options, {540, 960}).ToTraceFields();
  const struct {
    const char* field;
    // Since null stands for removal, this table cannot try a field that is present with a null
    // value.
    nlohmann::ordered_json value;  // null removes the field
    const char* problem;
  } cases[] = {
      {"seed", nullptr, "the run event has no 'seed'"},
      {"seed", -1, "the run event's 'seed' is -1, not a whole number from 0"},
      {"width", 0, "'width' is 0, not a number above 0"},
      {"levels", 0, "'levels' is 0, out of range"},
      {"levels", "3", "'levels' is \"3\", not a whole number"},
      {"audio", "loud", "'audio' is 'loud', which this program does not know"},
      {"autoplay", "clever", "'autoplay' is 'clever'"},
      {"headless", 1, "'headless' is 1, not true or false"},
  };
  for (const auto& broken : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    auto fields = good;
    if (broken.value.is_null()) {
      fields.erase(broken.field);
    } else {
      // Assigning to an existing key replaces its value in place.
      fields[broken.field] = broken.value;
    }
    std::string error;
    EXPECT_FALSE(RunHeader::FromTraceFields(fields, error)) << broken.field;
    EXPECT_THAT(error, HasSubstr(broken.problem));
  }
}

}  // namespace
}  // namespace app
