// AnalyticsEvent: one reported event as it is queued and sent, with the stamps it got when reported.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace platform {

struct AnalyticsEvent {
  std::string id;             // 32 lowercase hex digits, random; a receiver drops re-sends by it
  std::int64_t sequence = 0;  // per install, one up for each event reported
  std::string session;        // 32 hex digits, one per run of the reporter
  std::string name;
  std::string parameters;      // a JSON object, keys in insertion order
  std::int64_t createdMs = 0;  // the device's wall clock when reported, milliseconds since 1970 (UTC)
};

// What travels with a batch besides its events: counts of events that left the queue unsent, and
// of queue files that had to be given up. Each counts since the last batch the collector accepted.
struct AnalyticsCounters {
  std::int64_t dropped = 0;   // the oldest, pushed out by the queue's bound
  std::int64_t expired = 0;   // older than the queue keeps events
  std::int64_t rejected = 0;  // refused by the collector (4xx)
  std::int64_t resets = 0;    // a damaged or unusable queue was set aside and a new one begun

  friend bool operator==(const AnalyticsCounters&, const AnalyticsCounters&) = default;
};

// Adds `change` to `counters`; no counter goes below zero.
void AddCounters(AnalyticsCounters& counters, const AnalyticsCounters& change);

// 128 random bits as 32 lowercase hex digits.
std::string RandomHexId(std::mt19937_64& source);
// A generator seeded from the system's entropy, apart from the game's seeded random sequence.
std::mt19937_64 EntropySeededGenerator();
// The wall clock in milliseconds since 1970.
std::int64_t WallClockMs();

}  // namespace platform
