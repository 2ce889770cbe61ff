// The analytics queue's SQLite storage and its in-memory fallback.
#include "platform/analytics_queue.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Keeps events in insertion order in one SQLite table, or in the deque memory_ when no database is
// usable. A non-null database_ selects the file; each public operation takes mutex_ first, and the
// private helpers rely on it being held. A failed Push(), Oldest() or Remove() closes the database
// for good, so the switch goes one way. Rows already in the file are not copied to memory_: they
// stay on disk, out of reach of Oldest() and Count() until a new queue opens that file.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " id TEXT NOT NULL UNIQUE,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " created_ms INTEGER NOT NULL);";

// The byte count is asked for after the text, since fetching the text may convert the value and
// change its length. A NULL column gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
              : std::string();
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive this call.
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(const std::string& path) : path_(path) {
  std::lock_guard lock(mutex_);
  if (path.empty()) {
    // SQLite would quietly use a temporary file that is gone at exit.
    problem_ =
        "No analytics queue file is set; this run keeps its analytics events in memory only. Give the "
        "reporter a file path to keep unsent events between runs.";
    return;
  }
  const int opened = sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    FallBackToMemory("cannot be opened");
    return;
  }
  // A statement that meets another connection's lock retries for up to 200 ms before it fails as
  // busy.
  sqlite3_busy_timeout(database_, 200);
  // The table must exist before Prepare() runs, because SQLite checks table and column names when
  // it compiles a statement.
  if (sqlite3_exec(database_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !Prepare()) {
    FallBackToMemory("is not a readable analytics queue");
  }
}

AnalyticsQueue::~AnalyticsQueue() {
  std::lock_guard lock(mutex_);
  CloseDatabase();
}

bool AnalyticsQueue::Prepare() {
  const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(database_, sql, -1, statement, nullptr) == SQLITE_OK;
  };
  return prepare("INSERT INTO analytics_events (id, name, params, created_ms) VALUES (?1, ?2, ?3, ?4)", &insert_) &&
         prepare("SELECT id, name, params, created_ms FROM analytics_events ORDER BY seq LIMIT ?1", &oldest_) &&
         prepare("DELETE FROM analytics_events WHERE id = ?1", &remove_) &&
         prepare("SELECT COUNT(*) FROM analytics_events", &count_);
}

void AnalyticsQueue::FallBackToMemory(const std::string& what) {
  // A failed open normally still leaves a handle that holds the message; it is null only when
  // SQLite could not allocate one. The message is copied here because CloseDatabase() frees it.
  std::string reason = database_ ? sqlite3_errmsg(database_) : "out of memory";
  problem_ = "Analytics queue file '" + path_ + "' " + what + " (" + reason +
             "); this run keeps its analytics events in memory only. Check that the folder exists and is "
             "writable, or move the damaged file away.";
  CloseDatabase();
}

void AnalyticsQueue::CloseDatabase() {
  for (sqlite3_stmt** statement : {&insert_, &oldest_, &remove_, &count_}) {
    // Finalizing a null statement does nothing, so a partly prepared set can be closed too.
    // Statements go first because sqlite3_close() refuses while some remain.
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(database_);
  database_ = nullptr;
}

void AnalyticsQueue::Push(const QueuedAnalyticsEvent& event) {
  std::lock_guard lock(mutex_);
  if (database_) {
    sqlite3_reset(insert_);
    const bool bound = BindText(insert_, 1, event.id) && BindText(insert_, 2, event.name) &&
                       BindText(insert_, 3, event.parameters) &&
                       sqlite3_bind_int64(insert_, 4, event.createdMs) == SQLITE_OK;
    const bool stored = bound && sqlite3_step(insert_) == SQLITE_DONE;
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    if (stored) return;
    // The event that could not be stored is added to memory_ below, so it stays queued.
    FallBackToMemory("cannot be written");
  }
  memory_.push_back(event);
}

std::vector<QueuedAnalyticsEvent> AnalyticsQueue::Oldest(int maxCount) {
  std::lock_guard lock(mutex_);
  std::vector<QueuedAnalyticsEvent> events;
  // SQLite reads a negative LIMIT as no limit, so such counts must not reach the query.
  if (maxCount <= 0) return events;
  if (!database_) {
    const auto count = std::min<std::size_t>(memory_.size(), static_cast<std::size_t>(maxCount));
    events.assign(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(count));
    return events;
  }
  sqlite3_reset(oldest_);
  sqlite3_bind_int(oldest_, 1, maxCount);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(oldest_)) == SQLITE_ROW) {
    events.push_back(
        {ColumnText(oldest_, 0), ColumnText(oldest_, 1), ColumnText(oldest_, 2), sqlite3_column_int64(oldest_, 3)});
  }
  sqlite3_reset(oldest_);
  if (step != SQLITE_DONE) {
    FallBackToMemory("cannot be read");
    // Rows read before the failure are dropped, as they belong to the file that was just closed.
    events.clear();
  }
  return events;
}

void AnalyticsQueue::Remove(const std::vector<std::string>& ids) {
  std::lock_guard lock(mutex_);
  if (!database_) {
    std::erase_if(memory_,
                  [&ids](const QueuedAnalyticsEvent& event) { return std::ranges::find(ids, event.id) != ids.end(); });
    return;
  }
  // One transaction: a batch is gone entirely or not at all.
  bool removed = sqlite3_exec(database_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const std::string& id : ids) {
    // With three ids and a failure on the second, the third is skipped and the rollback brings
    // back the first.
    if (!removed) break;
    sqlite3_reset(remove_);
    // An id that matches no row still ends in SQLITE_DONE, so it does not fail the batch.
    removed = BindText(remove_, 1, id) && sqlite3_step(remove_) == SQLITE_DONE;
    sqlite3_reset(remove_);
  }
  if (removed && sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
  FallBackToMemory("cannot be updated");
}

int AnalyticsQueue::Count() {
  std::lock_guard lock(mutex_);
  if (!database_) return static_cast<int>(memory_.size());
  sqlite3_reset(count_);
  const int count = sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int(count_, 0) : 0;
  sqlite3_reset(count_);
  return count;
}

bool AnalyticsQueue::inMemory() {
  std::lock_guard lock(mutex_);
  return database_ == nullptr;
}

std::string AnalyticsQueue::TakeProblem() {
  std::lock_guard lock(mutex_);
  // Leaves problem_ empty, so one problem is handed out once.
  return std::exchange(problem_, std::string());
}

}  // namespace platform
