// TraceWriter: writes the run's trace as JSON Lines, one object per event with `t` and `kind`.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace app {

class TraceWriter {
 public:
  // `path` "-" writes to standard output. Returns none, with `error` set, when the file cannot be
  // opened.
  static std::unique_ptr<TraceWriter> Open(const std::string& path, std::string& error);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // The first line: the `run` event with the seed and the options that decide what the run does.
  // Lines that come before it wait for it (a sound device's warning while the window opens); all
  // lines are written, in order, at the latest when the writer closes.
  void WriteHeader(const engine::TraceFields& fields);

  bool writesToStandardOutput() const { return file_ == stdout; }
  // False once a line could not be written (a full disk, a closed pipe); nothing more is written
  // then, and `error` says what happened.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  TraceWriter(std::FILE* file, std::string name);
  void Add(const std::string& line);
  void WriteLine(const std::string& line);

  std::FILE* file_;
  std::string name_;
  std::string error_;
  bool headerWritten_ = false;
  std::vector<std::string> waiting_;  // lines before the header
  int traceSink_ = 0;
  int logSink_ = 0;
};

}  // namespace app
