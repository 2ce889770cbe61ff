// The two level events and their parameters.
#include "game/flow/metrica.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

void Metrica::Awake() { metrica = &platform::AnalyticsReporter::Shared(); }

void Metrica::StartLevel(int _level) {
  platform::AnalyticsParameters parameters;
  parameters.Add("level", _level);
  Report("level_start", parameters);
}

void Metrica::EndLevel(const std::string& _level, const std::string& _result, int _time, int _progress) {
  platform::AnalyticsParameters parameters;
  parameters.Add("level", _level);
  parameters.Add("result", _result);
  parameters.Add("time", _time);
  parameters.Add("progress", _progress);
  Report("level_finish", parameters);
}

void Metrica::Report(const char* name, const platform::AnalyticsParameters& parameters) {
  if (metrica == nullptr) {
    engine::Log::Warning(
        fmt::format("analytics event '{}' dropped: no Metrica component has been created yet; "
                    "add one to the start scene's system objects",
                    name));
    return;
  }
  metrica->ReportEvent(name, parameters);
  metrica->SendEventsBuffer();
}

}  // namespace game
