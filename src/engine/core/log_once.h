// LogOnce: log lines said once per key within the lifetime of the LogOnce that keeps them.
//
// "Once" is as long as the owner lives: each World keeps one for what concerns its objects (a new
// world, as in every test or a new run, says its warnings again), a shared data asset may keep its
// own, and LogOnce::Process() is for facts about the machine (no sound device) that hold for the
// whole process. The key is the calling line unless one is given, so the same problem seen from
// several places, or for several objects, can be told apart or merged on purpose.
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/log.h"

namespace engine {

class LogOnce {
 public:
  // Each returns true when it wrote the line now, false when the key had been said before.
  bool Warning(std::string_view text, std::source_location site = std::source_location::current());
  bool Info(std::string_view text, std::source_location site = std::source_location::current());
  bool WarningFor(std::string_view key, std::string_view text);
  bool InfoFor(std::string_view key, std::string_view text);

  bool HasSaid(std::string_view key) const;

  // For what holds for the whole process: the machine, the libraries it has.
  static LogOnce& Process();

 private:
  bool Say(std::string key, LogLevel level, std::string_view text);
  static std::string SiteKey(const std::source_location& site);

  std::unordered_set<std::string> said_;
};

}  // namespace engine
