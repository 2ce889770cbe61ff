// LevelRules and StatsSeries, and the soak's limits.
#include "soak/trace_checks.h"

#include <fmt/format.h>

#include <algorithm>

namespace soak {
namespace {

// Checks a trace in two independent ways. LevelRules is a small state machine that compares each
// event with the level in progress and notes what does not fit. StatsSeries only stores samples as
// they come; Figures later reduces those after the warm-up to growth, slope and changed counts,
// which CheckSoak holds against the limits and Describe prints. Events must arrive in the order of
// the run, since both the level sequence and the choice of the first measured sample depend on it.
constexpr std::size_t kMaxProblems = 20;

}  // namespace

void LevelRules::Problem(std::string text) {
  // Later problems are dropped, so one early fault in a long run cannot flood the report.
  if (problems_.size() < kMaxProblems) problems_.push_back(std::move(text));
}

// Between a level_start and its level_finish `open_` is true and `goals_` holds that level's
// stars. A problem is noted without stopping the checks, so the state moves on with what the trace
// says.
void LevelRules::Add(const nlohmann::json& event) {
  const std::string kind = event.value("kind", "");
  if (kind == "star") {
    if (!open_) return Problem(fmt::format("a star after level {} had finished", current_));
    const std::string goal = event.value("goal", "");
    if (std::find(goals_.begin(), goals_.end(), goal) != goals_.end())
      Problem(fmt::format("level {}: a second {} star", current_, goal));
    // A repeated goal is stored too, so it counts towards the star total and the progress expected
    // at the finish.
    goals_.push_back(goal);
    if (goals_.size() > 3) Problem(fmt::format("level {}: {} stars", current_, goals_.size()));
    return;
  }
  if (kind != "analytics") return;
  const std::string name = event.value("name", "");
  const nlohmann::json& params = event["params"];
  const double t = event.value("t", 0.0);
  if (name == "level_start") {
    const int level = params.value("level", -1);
    if (open_) Problem(fmt::format("level {} started before level {} finished", level, current_));
    if (level != current_ + 1) Problem(fmt::format("level {} followed level {}", level, current_));
    // Taking over the level as reported keeps one gap from being reported again: after 1, 3, 4
    // only the 3 is a problem.
    current_ = level;
    open_ = true;
    startedAt_ = t;
    goals_.clear();
  } else if (name == "level_finish") {
    // level_finish carries its level as text, while level_start carries a number.
    const std::string level = params.value("level", "");
    if (!open_) return Problem(fmt::format("a second level_finish for level {}", level));
    if (level != std::to_string(current_)) Problem(fmt::format("level {} finished as level '{}'", current_, level));
    const int progress = params.value("progress", -1);
    if (progress != 0 && progress != 33 && progress != 66 && progress != 100)
      Problem(fmt::format("level {}: progress {}", current_, progress));
    const int stars = static_cast<int>(goals_.size());
    // Integer division gives the expected steps: 0, 33, 66 and 100 for 0 to 3 stars.
    if (progress != stars * 100 / 3)
      Problem(fmt::format("level {}: progress {} with {} stars", current_, progress, stars));
    open_ = false;
    ++finished_;
    longest_ = std::max(longest_, t - startedAt_);
  }
}

void StatsSeries::Add(const nlohmann::json& event) {
  if (event.value("kind", "") != "stats") return;
  StatsSample sample;
  for (const auto& [key, value] : event.items()) {
    if (key == "t" || key == "kind") continue;
    if (key == "levels") {
      sample.levels = value.get<int>();
    } else if (key == "heap_bytes") {
      sample.heapBytes = value.get<std::int64_t>();
    } else if (key == "resident_bytes") {
      sample.residentBytes = value.get<std::int64_t>();
    } else {
      // Any field not named above is treated as a count, so a new one in the trace is held
      // constant without a change here.
      sample.counts[key] = value.get<std::int64_t>();
    }
  }
  samples_.push_back(std::move(sample));
}

SoakFigures StatsSeries::Figures(int warmUpLevels) const {
  SoakFigures figures;
  figures.warmUpLevels = warmUpLevels;
  // The first sample at or past the warm-up is the baseline for everything below. Without one,
  // `measuredLevels` stays 0, which CheckSoak reports as a failure.
  const auto first = std::find_if(samples_.begin(), samples_.end(),
                                  [&](const StatsSample& sample) { return sample.levels >= warmUpLevels; });
  if (first == samples_.end()) return figures;
  figures.measuredLevels = static_cast<int>(samples_.end() - first) - 1;
  figures.residentAtWarmUp = first->residentBytes;
  figures.heapAtWarmUp = first->heapBytes;
  figures.countsAtWarmUp = first->counts;
  std::map<std::string, bool> changed;
  double sumX = 0.0, sumY = 0.0, sumXX = 0.0, sumXY = 0.0;
  for (auto sample = first; sample != samples_.end(); ++sample) {
    figures.residentGrowth = std::max(figures.residentGrowth, sample->residentBytes - first->residentBytes);
    const double x = sample->levels;
    // Measuring the heap from the baseline leaves the slope as it is and keeps the sums small.
    const double y = static_cast<double>(sample->heapBytes - first->heapBytes);
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
    for (const auto& [name, value] : sample->counts) {
      const auto before = first->counts.find(name);
      // A count absent from the baseline is reported as having been -1.
      const std::int64_t was = before == first->counts.end() ? -1 : before->second;
      if (value == was || changed[name]) continue;
      changed[name] = true;
      figures.countChanges.push_back(
          fmt::format("{}: {} at level {}, {} at level {}", name, was, first->levels, value, sample->levels));
    }
  }
  const std::vector<StatsSample> measured(first, samples_.end());
  std::vector<std::int64_t> medians;
  for (std::size_t quarter = 0; quarter < 4; ++quarter) {
    std::vector<std::int64_t> heap;
    // The bounds share out the remainder without gaps or overlaps: 81 samples split into 20, 20,
    // 20 and 21.
    for (std::size_t i = measured.size() * quarter / 4; i < measured.size() * (quarter + 1) / 4; ++i)
      heap.push_back(measured[i].heapBytes);
    if (heap.empty()) continue;
    // Only the middle element has to be in place, so a partial sort is enough; for an even number
    // of samples it is the upper of the two middle ones.
    std::nth_element(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(heap.size() / 2), heap.end());
    medians.push_back(heap[heap.size() / 2]);
  }
  // Fewer than four samples leave a quarter empty, and then no rise is claimed. The comparison
  // below is strict, so two equal medians also clear the flag.
  figures.heapRisesInEveryQuarter = medians.size() == 4;
  for (std::size_t i = 1; i < medians.size(); ++i)
    figures.heapRisesInEveryQuarter = figures.heapRisesInEveryQuarter && medians[i] > medians[i - 1];
  const double n = figures.measuredLevels + 1;
  // Zero when there is a single sample, or all have the same level; the slope then keeps its 0
  // instead of dividing by zero.
  const double spread = n * sumXX - sumX * sumX;
  if (spread > 0.0) figures.heapBytesPerLevel = (n * sumXY - sumX * sumY) / spread;
  return figures;
}

std::vector<std::string> CheckSoak(const SoakFigures& figures, const SoakLimits& limits) {
  std::vector<std::string> problems;
  // Figures left at zero would pass the limits below, so a run too short to measure has to fail
  // here.
  if (figures.measuredLevels < 1) {
    problems.push_back(fmt::format("no stats after the warm-up of {} levels: run longer", figures.warmUpLevels));
    return problems;
  }
  if (figures.residentGrowth >= limits.residentGrowthBytes)
    problems.push_back(
        fmt::format("resident memory grew by {} bytes (limit {})", figures.residentGrowth, limits.residentGrowthBytes));
  // Both signs are needed: a single step can give a steep slope, and tiny growth can raise all
  // four medians. A value equal to the limit already fails.
  if (figures.heapBytesPerLevel >= limits.heapBytesPerLevel && figures.heapRisesInEveryQuarter)
    problems.push_back(
        fmt::format("the live heap grew by {:.1f} bytes per level, in every quarter of the run (limit {})",
                    figures.heapBytesPerLevel, limits.heapBytesPerLevel));
  for (const std::string& change : figures.countChanges) problems.push_back("a count changed: " + change);
  return problems;
}

std::string Describe(const SoakFigures& figures, const SoakLimits& limits) {
  std::string text =
      fmt::format("after a warm-up of {} levels, over {} levels:\n", figures.warmUpLevels, figures.measuredLevels);
  // Whole KiB, rounded down: a growth of 409600 bytes prints as 400, one of 1000 bytes as 0.
  text += fmt::format("  resident memory {:.1f} MiB, grew by {} KiB (limit {} KiB)\n",
                      static_cast<double>(figures.residentAtWarmUp) / (1 << 20), figures.residentGrowth / 1024,
                      limits.residentGrowthBytes / 1024);
  text += fmt::format("  live heap {:.1f} MiB, {:+.2f} bytes per level (limit {}), {}\n",
                      static_cast<double>(figures.heapAtWarmUp) / (1 << 20), figures.heapBytesPerLevel,
                      limits.heapBytesPerLevel,
                      figures.heapRisesInEveryQuarter ? "rising in every quarter" : "not rising in every quarter");
  text += "  counts at the warm-up's end:";
  for (const auto& [name, value] : figures.countsAtWarmUp) text += fmt::format(" {} {}", name, value);
  text += figures.countChanges.empty() ? ", constant\n" : "\n";
  for (const std::string& change : figures.countChanges) text += "  changed: " + change + "\n";
  return text;
}

}  // namespace soak
