// Checks over a run's trace: the levels keep the game's rules, and the stats neither grow nor drift.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soak {

// Fed a run's events in order. The rules: levels start at 1 and follow without gaps, each finishes
// once before the next starts, a level earns at most three stars (each goal once), and its
// "progress" is one of 0, 33, 66, 100, matching its stars.
class LevelRules {
 public:
  void Add(const nlohmann::json& event);

  int finishedLevels() const { return finished_; }
  // Game time of the longest level, from its "level_start" to its "level_finish".
  double longestLevelSeconds() const { return longest_; }
  // The first problems found, each naming its level.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void Problem(std::string text);

  int current_ = 0;  // the level started last
  bool open_ = false;
  double startedAt_ = 0.0;
  std::vector<std::string> goals_;
  int finished_ = 0;
  double longest_ = 0.0;
  std::vector<std::string> problems_;
};

// The `stats` events of a run, one per finished level.
struct StatsSample {
  int levels = 0;
  std::map<std::string, std::int64_t> counts;  // every field but the levels and the two memory figures
  std::int64_t heapBytes = 0;
  std::int64_t residentBytes = 0;
};

struct SoakFigures {
  int warmUpLevels = 0;
  int measuredLevels = 0;             // stats samples after the warm-up, less one
  std::int64_t residentAtWarmUp = 0;  // bytes
  std::int64_t residentGrowth = 0;    // the highest after the warm-up, less the one at its end
  std::int64_t heapAtWarmUp = 0;      // bytes
  double heapBytesPerLevel = 0.0;     // least-squares slope after the warm-up
  // The median heap of each quarter after the warm-up above the one before: a leak grows in every
  // stretch of the run, a buffer reaching its high-water mark in one.
  bool heapRisesInEveryQuarter = false;
  std::map<std::string, std::int64_t> countsAtWarmUp;
  std::vector<std::string> countChanges;  // "objects: 412 at level 51, 413 at level 77", first change each
};

struct SoakLimits {
  std::int64_t residentGrowthBytes = 1 << 20;
  double heapBytesPerLevel = 16.0;
};

class StatsSeries {
 public:
  void Add(const nlohmann::json& event);
  int size() const { return static_cast<int>(samples_.size()); }
  // Figures from the sample of level `warmUpLevels` on; none measured when the run was shorter.
  SoakFigures Figures(int warmUpLevels) const;

 private:
  std::vector<StatsSample> samples_;
};

// What breaks the limits, one line each; empty when the run passes.
std::vector<std::string> CheckSoak(const SoakFigures& figures, const SoakLimits& limits);
// The figures as lines for a person.
std::string Describe(const SoakFigures& figures, const SoakLimits& limits);

}  // namespace soak
