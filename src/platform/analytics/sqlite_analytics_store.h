// SqliteAnalyticsStore: the analytics queue in a SQLite file (WAL, one connection, parameterised statements).
#pragma once

#include <memory>

#include "platform/analytics/analytics_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteAnalyticsStore final : public AnalyticsStore {
 public:
  enum class OpenProblem {
    None,
    Damaged,   // not a database, or one that fails its integrity check: set it aside
    Unusable,  // cannot be created, opened or written (folder missing or read-only, disk full)
  };
  struct Opened {
    std::unique_ptr<SqliteAnalyticsStore> store;  // null unless problem is None
    OpenProblem problem = OpenProblem::None;
    std::string error;  // SQLite's words for the problem
  };

  // Opens or creates the queue file and checks it. `newInstallId` is kept when the file has none.
  static Opened Open(const std::string& path, const std::string& newInstallId);
  ~SqliteAnalyticsStore() override;
  SqliteAnalyticsStore(const SqliteAnalyticsStore&) = delete;
  SqliteAnalyticsStore& operator=(const SqliteAnalyticsStore&) = delete;

  void Append(const std::vector<AnalyticsEvent>& events, int maxQueued) override;
  std::vector<AnalyticsEvent> TakeBatch(int limit, std::int64_t lastSequence) override;
  void ReturnInFlight() override;
  void Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change) override;
  void Expire(std::int64_t createdBeforeMs) override;
  std::vector<AnalyticsEvent> ReadAll() override;
  int Count() override;

  const AnalyticsCounters& counters() const override { return counters_; }
  const std::string& installId() const override { return installId_; }
  std::int64_t nextSequence() const override { return nextSequence_; }
  const std::string& failure() const override { return failure_; }
  // Whether the failure was the file's damage rather than, say, a full disk.
  bool damaged() const { return damaged_; }

  // Adds to the kept counters outside any other change (a reset found at start-up).
  void AddToCounters(const AnalyticsCounters& change);

 private:
  explicit SqliteAnalyticsStore(sqlite3* database);
  bool Prepare();
  bool LoadState(const std::string& newInstallId);
  // Runs `change` inside one transaction; a failure rolls it back and sets failure_.
  template <typename Change>
  bool Transaction(const char* what, Change&& change);
  bool Exec(const char* sql);
  bool StepDone(sqlite3_stmt* statement);
  bool WriteCounters(const AnalyticsCounters& counters);
  std::vector<AnalyticsEvent> Select(sqlite3_stmt* statement);
  void Fail(const char* what);

  sqlite3* database_;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* evict_ = nullptr;
  sqlite3_stmt* take_ = nullptr;
  sqlite3_stmt* markInFlight_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* expire_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* count_ = nullptr;
  sqlite3_stmt* writeState_ = nullptr;
  AnalyticsCounters counters_;
  std::string installId_;
  std::int64_t nextSequence_ = 1;
  std::string failure_;
  bool damaged_ = false;
};

}  // namespace platform
