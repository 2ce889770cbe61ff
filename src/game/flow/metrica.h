// Metrica: sends the "level_start" and "level_finish" analytics events through the run's reporter.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/analytics_reporter.h"

namespace game {

// One component in the start scene suffices; it must be created before the first level starts. The
// static calls reach the Metrica created last, for as long as it exists: each world's Metrica
// serves that world, and nothing outlives it.
class Metrica : public engine::Component {
 public:
  // Becomes the Metrica that the static calls reach.
  void Awake() override;

  // "level_start" {"level": _level}, then a send request.
  static void StartLevel(int _level);
  // "level_finish" {"level", "result", "time", "progress"} in that order, then a send request.
  static void EndLevel(const std::string& _level, const std::string& _result, int _time, int _progress);

  platform::AnalyticsReporter* metrica = nullptr;  // authored: the run's reporter; not owned

 private:
  // Logs a warning naming the event when there is no live Metrica or it has no reporter.
  static void Report(const char* name, const platform::AnalyticsParameters& parameters);

  inline static engine::Ref<Metrica> live_;
};

}  // namespace game
