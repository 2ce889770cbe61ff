// Console output and sink fan-out of the engine log.
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool console = true;
  // A service opened on a thread of its own may log while the main thread does; a sink may log.
  std::recursive_mutex mutex;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  if (state.console) {
    std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
  }
  // A sink may remove itself while running, so iterate over a copy.
  const auto sinks = state.sinks;
  for (const auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.sinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  const std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  const std::lock_guard lock(State().mutex);
  State().console = enabled;
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel, std::string_view text) { lines_.emplace_back(text); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

int LogCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
