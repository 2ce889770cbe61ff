// The analytics queue: opening and healing its file, and the move to memory when the file fails.
#include "platform/analytics/analytics_queue.h"

#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#include "platform/analytics/memory_analytics_store.h"
#include "platform/analytics/sqlite_analytics_store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Holds the queue in one store at a time, a SQLite file or memory, and forwards each queue
// operation to it. When an operation leaves the file store with a failure, the events, counters,
// install id and next sequence are carried into a memory store, and work that must still happen is
// run again there. RetryFile goes the other way, matching events by id. file_ is a plain alias of
// store_ and null while memory is in use, so the two must change together.
std::string NewInstallId() {
  std::mt19937_64 source = EntropySeededGenerator();
  return RandomHexId(source);
}

// A missing path, a folder or a failed size query gives false, so a first start is not reported as
// an emptied file.
bool IsEmptyFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error;
}

// Renames the file and its WAL companions to FILE.broken*; false when the file itself stays.
bool MoveAside(const std::string& path) {
  std::error_code error;
  fs::rename(path, path + ".broken", error);
  if (error) return false;
  // SQLite finds these companions by the database's name, so they must not stay beside a new file
  // at the old path. With the path q.db, q.db-wal becomes q.db.broken-wal, which still matches the
  // moved file.
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + companion, ignored)) fs::rename(path + companion, path + ".broken" + companion, ignored);
  }
  return true;
}

constexpr const char* kInMemory =
    "; this run keeps its analytics events in memory only. Check that the folder exists and is writable and that "
    "the disk has room.";
constexpr const char* kInMemoryUntilWritable =
    "; analytics events are kept in memory, and the file is tried again now and then. Check that the folder exists "
    "and is writable and that the disk has room.";

}  // namespace

AnalyticsQueue::AnalyticsQueue(const std::string& path) : path_(path) {
  const std::string installId = NewInstallId();
  if (path.empty()) {
    // SQLite would quietly use a temporary file that is gone at exit.
    UseMemory(installId, 1, {});
    notices_.push_back(
        "No analytics queue file is set; this run keeps its analytics events in memory only. Give the reporter a "
        "file path to keep unsent events between runs.");
    return;
  }
  // Asked before Open, because an opened queue file need not be empty any more.
  const bool wasEmpty = IsEmptyFile(path);
  SqliteAnalyticsStore::Opened opened = SqliteAnalyticsStore::Open(path, installId);
  std::string reset;
  if (opened.problem == SqliteAnalyticsStore::OpenProblem::Damaged) {
    reset = "Analytics queue file '" + path + "' is damaged (" + opened.error + ")";
    // If the move fails, `opened` still says Damaged and the block below switches to memory. The
    // second Open may fail too and ends there as well.
    if (MoveAside(path)) {
      reset += "; it was moved to '" + path + ".broken' and a new queue begun.";
      opened = SqliteAnalyticsStore::Open(path, installId);
    }
  } else if (opened.problem == SqliteAnalyticsStore::OpenProblem::None && wasEmpty) {
    reset = "Analytics queue file '" + path + "' was empty; a new queue was begun.";
  }
  if (opened.problem != SqliteAnalyticsStore::OpenProblem::None) {
    if (reset.empty()) reset = "Analytics queue file '" + path + "' cannot be used (" + opened.error + ")";
    UseMemory(installId, 1, {.resets = 1});
    // Judged by the latest open: a damaged file that could not be moved is not tried again in this
    // run.
    retryFile_ = opened.problem == SqliteAnalyticsStore::OpenProblem::Unusable;
    notices_.push_back(reset + (retryFile_ ? kInMemoryUntilWritable : kInMemory));
    return;
  }
  // The alias has to be taken before the move empties opened.store.
  file_ = opened.store.get();
  store_ = std::move(opened.store);
  if (reset.empty()) return;
  file_->AddToCounters({.resets = 1});
  notices_.push_back(reset);
  // Storing the reset count is itself a write that can fail, so the file is checked once more
  // before the constructor ends.
  FallBackToMemory();
}

AnalyticsQueue::~AnalyticsQueue() = default;

void AnalyticsQueue::UseMemory(std::string installId, std::int64_t nextSequence, AnalyticsCounters counters) {
  // Cleared first, since replacing store_ destroys the object file_ points to.
  file_ = nullptr;
  store_ = std::make_unique<MemoryAnalyticsStore>(std::move(installId), nextSequence, counters);
}

bool AnalyticsQueue::FallBackToMemory() {
  // Memory in use or a healthy file: the caller's first result stands and nothing is repeated.
  if (file_ == nullptr || file_->failure().empty()) return false;
  std::string notice = "Analytics queue file '" + path_ + "' " + file_->failure();
  // Rows the file can still give back are kept; an event re-sent later keeps its id.
  const std::vector<AnalyticsEvent> salvaged = file_->ReadAll();
  // Counters, id and sequence are copied out here because store_.reset() destroys their owner. It
  // also ends the store's use of the file before MoveAside renames it.
  AnalyticsCounters counters = file_->counters();
  ++counters.resets;
  std::string installId = file_->installId();
  const std::int64_t nextSequence = file_->nextSequence();
  const bool damaged = file_->damaged();
  store_.reset();
  if (damaged && MoveAside(path_)) notice += "; it was moved to '" + path_ + ".broken'";
  UseMemory(std::move(installId), nextSequence, counters);
  // The huge bound keeps this step from dropping salvaged events; the next Append applies the real
  // limit.
  store_->Append(salvaged, std::numeric_limits<int>::max());
  retryFile_ = !damaged;
  notices_.push_back(notice + (damaged ? kInMemory : kInMemoryUntilWritable));
  return true;
}

void AnalyticsQueue::RetryFile() {
  if (!canRetryFile()) return;
  SqliteAnalyticsStore::Opened opened = SqliteAnalyticsStore::Open(path_, store_->installId());
  // Memory stays in use and retryFile_ stays set, so a later call can try again.
  if (opened.problem != SqliteAnalyticsStore::OpenProblem::None) return;
  SqliteAnalyticsStore& file = *opened.store;
  // The file is made to hold what memory holds: rows sent or dropped meanwhile go, new events come in.
  const std::vector<AnalyticsEvent> kept = store_->ReadAll();
  std::set<std::string> keptIds;
  for (const AnalyticsEvent& event : kept) keptIds.insert(event.id);
  std::set<std::string> fileIds;
  std::vector<AnalyticsEvent> gone;
  // If the file holds A and B while memory holds B and C, A lands in `gone`, C in `added`, and B
  // is left alone.
  for (const AnalyticsEvent& event : file.ReadAll()) {
    fileIds.insert(event.id);
    if (!keptIds.contains(event.id)) gone.push_back(event);
  }
  std::vector<AnalyticsEvent> added;
  for (const AnalyticsEvent& event : kept) {
    if (!fileIds.contains(event.id)) added.push_back(event);
  }
  const AnalyticsCounters& now = store_->counters();
  const AnalyticsCounters& before = file.counters();
  // The differences bring the file's counters to memory's values: dropped 2 in the file and 5 in
  // memory adds 3, while 4 and 0 adds -4 after a delivery.
  file.Remove(gone, {now.dropped - before.dropped, now.expired - before.expired, now.rejected - before.rejected,
                     now.resets - before.resets});
  file.Append(added, std::numeric_limits<int>::max());
  // store_ has not been touched yet, so a failed write loses nothing, and the next try compares
  // afresh with whatever the file then holds.
  if (!file.failure().empty()) return;
  file_ = opened.store.get();
  store_ = std::move(opened.store);
  notices_.push_back("Analytics queue file '" + path_ +
                     "' can be written again; the events kept in memory meanwhile are back in it.");
}

void AnalyticsQueue::Append(const std::vector<AnalyticsEvent>& events, int maxQueued) {
  store_->Append(events, maxQueued);
  // A failed operation changed nothing in the file, so repeating it on the memory store cannot add
  // the events twice. Remove and Expire rely on the same rule.
  if (FallBackToMemory()) store_->Append(events, maxQueued);
}

std::vector<AnalyticsEvent> AnalyticsQueue::TakeBatch(int limit, std::int64_t lastSequence) {
  std::vector<AnalyticsEvent> batch = store_->TakeBatch(limit, lastSequence);
  // The first result came from the failed store; the batch has to be taken again so that it is
  // marked in flight in memory.
  if (FallBackToMemory()) batch = store_->TakeBatch(limit, lastSequence);
  return batch;
}

void AnalyticsQueue::ReturnInFlight() {
  store_->ReturnInFlight();
  // No repeat is needed: ReadAll includes events in flight, and Append puts them into memory as
  // waiting.
  FallBackToMemory();
}

void AnalyticsQueue::Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change) {
  store_->Remove(events, change);
  if (FallBackToMemory()) store_->Remove(events, change);
}

void AnalyticsQueue::Expire(std::int64_t createdBeforeMs) {
  store_->Expire(createdBeforeMs);
  if (FallBackToMemory()) store_->Expire(createdBeforeMs);
}

std::vector<std::string> AnalyticsQueue::TakeNotices() { return std::exchange(notices_, {}); }

}  // namespace platform
