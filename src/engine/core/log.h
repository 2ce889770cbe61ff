// The engine log: plain text lines to the console and to every attached sink.
//
// What goes wrong is handled in one of three tiers:
// - A programmer error (a broken invariant of the code itself, such as RunFrame re-entered) is an
//   assert with a message, `assert(ok && "what is wrong")`, checked in debug builds only.
// - A content or runtime problem (an authored reference left unset, a template without the
//   component it must carry, no sound device) never stops the game: one line here that says what
//   is wrong and what to do, and a safe default (skip the work, stay silent, use none). A problem
//   that can recur every frame is said once, through LogOnce (log_once.h).
// - A fatal error exists only at start-up (bad options or data files, no window, no GL context):
//   a clear message to standard error and a non-zero exit before the first frame.
// Nothing throws through per-frame code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Info lines go to standard output exactly as written; warnings and errors to standard error.
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  // Returns an id for RemoveSink. Sinks run on the thread that logs (the main thread).
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Tests silence the console; sinks still receive every line.
  static void SetConsoleEnabled(bool enabled);

 private:
  static void Write(LogLevel level, std::string_view text);
};

// Collects every line while alive; used by tests and tools.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;

 private:
  int sinkId_;
  std::vector<std::string> lines_;
};

}  // namespace engine
