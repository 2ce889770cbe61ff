// The two level events and their parameters.
#include "game/flow/metrica.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

// Turns the start and finish of a level into analytics events. StartLevel and EndLevel each fill a
// parameter set and hand it to Report, which finds the component through the static live_ set
// here. A call that comes before this Awake is therefore dropped with a warning.
void Metrica::Awake() { live_ = this; }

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
  Metrica* live = live_.Get();
  if (live == nullptr) {
    engine::Log::Warning(
        fmt::format("analytics event '{}' dropped: no Metrica component exists; add one to the start scene", name));
    return;
  }
  if (live->metrica == nullptr) {
    engine::Log::Warning(fmt::format(
        "analytics event '{}' dropped: Metrica on '{}' has no reporter; author its metrica field with the run's "
        "analytics service",
        name, live->sceneObject().name()));
    // The event is dropped, not queued, so a reporter assigned later does not bring it back.
    return;
  }
  live->metrica->ReportEvent(name, parameters);
  // Requests sending after each single event, so none waits here for a later one.
  live->metrica->SendEventsBuffer();
}

}  // namespace game
