// The fuzz targets: each takes one input of bytes, must never crash, hang or break its own checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Data files from memory: "#file <name>" lines start each file's text; files the input does not
// name are the built-in ones. Data that loads is also generated into levels.
int DataFilesOneInput(const std::uint8_t* data, std::size_t size);
// The command line: arguments separated by NUL bytes, after the program's name.
int CommandLineOneInput(const std::uint8_t* data, std::size_t size);
// The analytics queue's own file: the bytes become the queue file the queue opens and works on.
int AnalyticsQueueOneInput(const std::uint8_t* data, std::size_t size);

// What the targets build once, before the first input is timed (the synthesised sounds).
void PrepareTargets();

using OneInput = int (*)(const std::uint8_t*, std::size_t);

struct Target {
  std::string_view name;  // the folder of its corpus under tests/fuzz/corpus and tests/fuzz/crashes
  OneInput run;
};

inline constexpr Target kTargets[] = {
    {"data_files", DataFilesOneInput},
    {"command_line", CommandLineOneInput},
    {"analytics_queue", AnalyticsQueueOneInput},
};

// Ends the run loudly when a target's own check fails, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
