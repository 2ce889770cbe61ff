// The trace file: one JSON object per line with game time, kind and the event's fields in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/trace_writer.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace app {
namespace {

// A line that is not valid JSON throws and fails the test. ordered_json keeps the fields as
// written, so comparing dumps also checks their order.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(TraceWriter, WritesLogLinesAndEventsWithGameTime) {
  const auto path = std::filesystem::temp_directory_path() / "scrapcast_trace_writer_test.jsonl";
  {
    std::string error;
    auto writer = TraceWriter::Open(path.string(), error);
    ASSERT_TRUE(writer) << error;
    engine::World world;
    engine::HeadlessRuntime runtime(world);
    // Fifteen fixed steps of 0.02 seconds bring the game time to the 0.3 expected below.
    runtime.Steps(15);
    // Silences the console only; the log line still goes to the trace.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::Info("qwer");
    engine::Log::SetConsoleEnabled(true);
    engine::Trace::Emit("stage", {{"level", 1}, {"stage", "Collect"}});
  }
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(), R"({"t":0.3,"kind":"log","text":"qwer"})");
  EXPECT_EQ(lines[1].dump(), R"({"t":0.3,"kind":"stage","level":1,"stage":"Collect"})");
  std::filesystem::remove(path);
}

TEST(TraceWriter, TheRunHeaderIsTheFirstLineWhateverCameBeforeIt) {
  const auto path = std::filesystem::temp_directory_path() / "scrapcast_trace_header_test.jsonl";
  {
    std::string error;
    auto writer = TraceWriter::Open(path.string(), error);
    ASSERT_TRUE(writer) << error;
    engine::World world;
    engine::Trace::Emit("sound", {{"action", "play"}});
    // The sound event is held back until the header is known, which lets the header come first
    // although it was written later.
    EXPECT_TRUE(ReadLines(path).empty()) << "nothing before the header";
    writer->WriteHeader({{"seed", 3}});
    engine::Trace::Emit("stage", {{"level", 1}});
  }
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  // The world has not run a step, so the time is zero.
  EXPECT_EQ(lines[0].dump(), R"({"t":0.0,"kind":"run","seed":3})");
  EXPECT_EQ(lines[1]["kind"], "sound");
  EXPECT_EQ(lines[2]["kind"], "stage");
  std::filesystem::remove(path);
}

TEST(TraceWriter, UnwritablePathIsRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(TraceWriter::Open("/no/such/folder/trace.jsonl", error));
  EXPECT_NE(error.find("/no/such/folder/trace.jsonl"), std::string::npos);
}

TEST(TraceWriter, FailedWriteIsKeptWithTheReasonAndStopsWriting) {
  std::string error;
  // On Linux this device opens normally and fails each write for lack of space, so the error
  // appears on writing, not in Open.
  auto writer = TraceWriter::Open("/dev/full", error);
  ASSERT_TRUE(writer) << error;
  EXPECT_TRUE(writer->ok());
  writer->WriteHeader({});
  EXPECT_FALSE(writer->ok());
  // A copy, so that the comparison at the end would notice a change made by the later event.
  const std::string first = writer->error();
  EXPECT_NE(first.find("cannot write the trace to '/dev/full': No space left on device"), std::string::npos) << first;
  // Emitting after the failure must be harmless to the caller and must not replace the first
  // reason.
  engine::Trace::Emit("stage", {{"level", 1}, {"stage", "Melt"}});
  EXPECT_EQ(writer->error(), first);
}

}  // namespace
}  // namespace app
