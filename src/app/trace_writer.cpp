// TraceWriter: engine trace events and log lines as JSON Lines.
#include "app/trace_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace app {
namespace {

// Turns engine trace events and log messages into JSON lines on a file or on standard output. The
// constructor registers two sinks, and both hand their finished lines to Add, which holds them in
// waiting_ until WriteHeader has put the run line first and passes them straight on afterwards.
// WriteLine puts each line on the stream, and the first failure it keeps in error_ turns later
// calls into no-ops. The destructor removes the sinks before it writes what still waits and lets
// go of the stream.
nlohmann::ordered_json Header(std::string_view kind) {
  nlohmann::ordered_json line;
  line["t"] = engine::Time::time();
  line["kind"] = kind;
  return line;
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, std::string& error) {
  if (path == "-") return std::unique_ptr<TraceWriter>(new TraceWriter(stdout, "standard output"));
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the trace file '" + path + "': " + std::strerror(errno) +
            "; pick a writable path or - for standard output";
    return nullptr;
  }
  return std::unique_ptr<TraceWriter>(new TraceWriter(file, "'" + path + "'"));
}

TraceWriter::TraceWriter(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {
  traceSink_ = engine::Trace::AddSink([this](const engine::TraceEvent& event) {
    nlohmann::ordered_json line = Header(event.kind);
    // A field keyed "t" or "kind" would replace the value Header put there.
    for (const auto& [key, value] : event.fields.items()) line[key] = value;
    // Invalid UTF-8 is replaced, because the default handler would throw out of the sink.
    Add(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  });
  logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    nlohmann::ordered_json line = Header("log");
    line["text"] = text;
    if (level == engine::LogLevel::Warning) line["level"] = "warning";
    if (level == engine::LogLevel::Error) line["level"] = "error";
    Add(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  });
}

TraceWriter::~TraceWriter() {
  engine::Trace::RemoveSink(traceSink_);
  engine::Log::RemoveSink(logSink_);
  // Holds lines only when WriteHeader was never called.
  for (const std::string& line : waiting_) WriteLine(line);
  if (file_ == stdout) {
    std::fflush(file_);
  } else {
    std::fclose(file_);
  }
}

// Held lines keep the time of their event, so their "t" can be earlier than the header's although
// they follow it.
void TraceWriter::WriteHeader(const engine::TraceFields& fields) {
  if (headerWritten_) return;
  headerWritten_ = true;
  nlohmann::ordered_json line = Header("run");
  for (const auto& [key, value] : fields.items()) line[key] = value;
  WriteLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  for (const std::string& waiting : waiting_) WriteLine(waiting);
  waiting_.clear();
}

void TraceWriter::Add(const std::string& line) {
  if (headerWritten_) {
    WriteLine(line);
  } else {
    waiting_.push_back(line);
  }
}

void TraceWriter::WriteLine(const std::string& line) {
  if (!ok()) return;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF;
  // Flushed per line so that a reader following the file, or a killed run, sees whole events.
  if (written && std::fflush(file_) == 0) return;
  error_ = "cannot write the trace to " + name_ + ": " + std::strerror(errno) + "; the run stops here";
}

}  // namespace app
