// Keys said so far, and the process-wide LogOnce.
#include "engine/core/log_once.h"

#include <fmt/format.h>

namespace engine {

bool LogOnce::Warning(std::string_view text, std::source_location site) {
  // The text is not part of the key, so a call whose text varies writes only its first version.
  return Say(SiteKey(site), LogLevel::Warning, text);
}

bool LogOnce::Info(std::string_view text, std::source_location site) {
  return Say(SiteKey(site), LogLevel::Info, text);
}

bool LogOnce::WarningFor(std::string_view key, std::string_view text) {
  // Levels share one set of keys: a key already said through InfoFor silences the warning too.
  return Say(std::string(key), LogLevel::Warning, text);
}

bool LogOnce::InfoFor(std::string_view key, std::string_view text) {
  return Say(std::string(key), LogLevel::Info, text);
}

bool LogOnce::HasSaid(std::string_view key) const { return said_.contains(std::string(key)); }

LogOnce& LogOnce::Process() {
  static LogOnce process;
  return process;
}

bool LogOnce::Say(std::string key, LogLevel level, std::string_view text) {
  // The key is stored before the line is written, so a sink that says the same key again gets
  // false instead of recursing.
  if (!said_.insert(std::move(key)).second) return false;
  switch (level) {
    case LogLevel::Info:
      Log::Info(text);
      break;
    case LogLevel::Warning:
      Log::Warning(text);
      break;
    case LogLevel::Error:
      Log::Error(text);
      break;
  }
  return true;
}

std::string LogOnce::SiteKey(const std::source_location& site) {
  // The column keeps two calls on one source line apart.
  return fmt::format("{}:{}:{}", site.file_name(), site.line(), site.column());
}

}  // namespace engine
