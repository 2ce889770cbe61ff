// TraceWriter: writes the run's trace as JSON Lines, one object per event with `t` and `kind`.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace app {

class TraceWriter {
 public:
  // `path` "-" writes to standard output. Returns none, with `error` set, when the file cannot be
  // opened.
  static std::unique_ptr<TraceWriter> Open(const std::string& path, std::string& error);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  bool writesToStandardOutput() const { return file_ == stdout; }
  // False once a line could not be written (a full disk, a closed pipe); nothing more is written
  // then, and `error` says what happened.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  TraceWriter(std::FILE* file, std::string name);
  void WriteLine(const std::string& line);

  std::FILE* file_;
  std::string name_;
  std::string error_;
  int traceSink_ = 0;
  int logSink_ = 0;
};

}  // namespace app
