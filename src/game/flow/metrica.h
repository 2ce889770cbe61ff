// Metrica: sends the "level_start" and "level_finish" analytics events through the shared reporter.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "platform/analytics_reporter.h"

namespace game {

// One component in the start scene suffices; it must be created before the first level starts.
class Metrica : public engine::Component {
 public:
  // Takes the platform's shared reporter.
  void Awake() override;

  // "level_start" {"level": _level}, then a send request.
  static void StartLevel(int _level);
  // "level_finish" {"level", "result", "time", "progress"} in that order, then a send request.
  static void EndLevel(const std::string& _level, const std::string& _result, int _time, int _progress);

  // Written each time a Metrica is created; never cleared.
  inline static platform::AnalyticsReporter* metrica = nullptr;

 private:
  static void Report(const char* name, const platform::AnalyticsParameters& parameters);
};

}  // namespace game
