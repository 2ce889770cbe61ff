// The analytics queue's SQLite file: schema, start-up checks and the statements of the queue.
#include "platform/analytics/sqlite_analytics_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Version 2 added the session and the in-flight mark to the first layout; its rows are kept.
constexpr int kSchemaVersion = 2;
// IF NOT EXISTS leaves a table of the first layout as it is, so Open adds its two missing columns
// afterwards. The value column of analytics_state has no type, so that it keeps both the install
// id as text and the counters as integers, unconverted.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " seq INTEGER PRIMARY KEY,"
    " id TEXT NOT NULL UNIQUE,"
    " session TEXT NOT NULL DEFAULT '',"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " created_ms INTEGER NOT NULL,"
    " in_flight INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS analytics_state (key TEXT PRIMARY KEY, value NOT NULL);";
// The order matters: the placeholders of the insert statement and the column numbers in Select
// both follow it.
constexpr const char* kColumns = "seq, id, session, name, params, created_ms";
// The columns of both tables (name, type, not null, default, key) as kSchema makes them and as the
// first layout migrates to; a file whose tables differ (a damaged schema) is not used as a queue.
constexpr const char* kColumnsOf =
    "SELECT group_concat(c, ', ') FROM (SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || "
    "ifnull(dflt_value, '-') || ' ' || pk AS c FROM pragma_table_info(?1) ORDER BY name)";
// What kColumnsOf gives for the current layout. Sorting by name makes a migrated table, whose
// added columns stand last, compare equal to a new one. "session TEXT 1 '' 0" reads: type TEXT,
// not null, default '', not in the key. A change to kSchema needs the same change here, or Open
// refuses the files it has just made.
constexpr const char* kEventColumns =
    "created_ms INTEGER 1 - 0, id TEXT 1 - 0, in_flight INTEGER 1 0 0, name TEXT 1 - 0, params TEXT 1 - 0, "
    "seq INTEGER 0 - 1, session TEXT 1 '' 0";
// The same list without in_flight and session, the columns the migration adds.
constexpr const char* kFirstLayoutEventColumns =
    "created_ms INTEGER 1 - 0, id TEXT 1 - 0, name TEXT 1 - 0, params TEXT 1 - 0, seq INTEGER 0 - 1";
// Two spaces after "value" because its type is empty.
constexpr const char* kStateColumns = "key TEXT 0 - 1, value  1 - 0";
constexpr const char* kUniqueIds =
    "SELECT COUNT(*) FROM pragma_index_list('analytics_events') AS list, pragma_index_info(list.name) AS info "
    "WHERE list.\"unique\" = 1 AND info.name = 'id'";
// Sequence numbers and counters go out as JSON numbers, exact below 2^53 (9007199254740992); a file
// holding more is damaged.
constexpr std::int64_t kMaxStoredNumber = std::int64_t{1} << 53;

// The text is fetched before its size, since fetching may convert the value and change its length.
// NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
              : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Compares primary result codes, which is why Open keeps extended codes off.
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Gives "" for a table that does not exist: group_concat over no rows is NULL, which ColumnText
// turns into "".
std::string ColumnsOf(sqlite3* database, const char* table) {
  sqlite3_stmt* statement = nullptr;
  std::string columns;
  if (sqlite3_prepare_v2(database, kColumnsOf, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    columns = ColumnText(statement, 0);
  sqlite3_finalize(statement);
  return columns;
}

// The first column of the first row of `sql`, or `fallback`.
std::int64_t QueryNumber(sqlite3* database, const char* sql, std::int64_t fallback) {
  sqlite3_stmt* statement = nullptr;
  std::int64_t value = fallback;
  // A NULL in the row reads as 0 and does not give the fallback, so MAX(seq) of an empty table is
  // 0.
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

// Why the file holds what this store cannot have written (tables of another shape, numbers out of
// range), or "" when it holds nothing of the kind. Reads only; tables not there yet are fine.
std::string ForeignContent(sqlite3* database) {
  const std::string events = ColumnsOf(database, "analytics_events");
  const std::string state = ColumnsOf(database, "analytics_state");
  // Either layout is accepted for the events. An empty description means the table is not there
  // yet, so the index on id is looked for only when the events table exists.
  if ((!events.empty() && events != kEventColumns && events != kFirstLayoutEventColumns) ||
      (!state.empty() && state != kStateColumns) || (!events.empty() && QueryNumber(database, kUniqueIds, 0) != 1))
    return "its tables are not those of an analytics queue";
  // An empty table passes, as its MIN counts as 1 and its MAX as 0.
  const bool sequencesInRange =
      events.empty() ||
      (QueryNumber(database, "SELECT ifnull(MIN(seq), 1) FROM analytics_events", 0) >= 1 &&
       QueryNumber(database, "SELECT ifnull(MAX(seq), 0) FROM analytics_events", -1) < kMaxStoredNumber);
  // Counts the offending rows, so 0 is the good answer, and the fallback of 1 makes a failed query
  // count as out of range. The upper limit is kMaxStoredNumber - 1; install_id is not in the list
  // because it is a text.
  const bool stateInRange =
      state.empty() ||
      QueryNumber(database,
                  "SELECT COUNT(*) FROM analytics_state WHERE key IN ('next_seq', 'dropped', 'expired', 'rejected', "
                  "'resets') AND NOT (typeof(value) = 'integer' AND value BETWEEN 0 AND 9007199254740991)",
                  1) == 0;
  return sequencesInRange && stateInRange ? "" : "it holds sequence numbers or counts out of range";
}

}  // namespace

// Goes from reading to writing: open, integrity check, check for foreign content, then journal
// mode, schema, migration, statements and state. On any failure after the connection is made, the
// return destroys the store, which closes the file; the caller then gets a null store with the
// problem and its text.
SqliteAnalyticsStore::Opened SqliteAnalyticsStore::Open(const std::string& path, const std::string& newInstallId) {
  Opened opened;
  sqlite3* database = nullptr;
  // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use one store at
  // the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &database, flags, nullptr) != SQLITE_OK) {
    opened.problem = OpenProblem::Unusable;
    opened.error = database ? sqlite3_errmsg(database) : "out of memory";
    // A failed open usually still gives a handle, which has to be closed, and only after its
    // message has been copied. Closing null does nothing.
    sqlite3_close(database);
    return opened;
  }
  sqlite3_extended_result_codes(database, 0);
  // Another program's lock is waited for up to 200 ms before a statement fails as busy.
  sqlite3_busy_timeout(database, 200);
  // From here the store owns the connection, so the returns below need no close of their own.
  std::unique_ptr<SqliteAnalyticsStore> store(new SqliteAnalyticsStore(database));

  // quick_check reads every page: a truncated or overwritten file shows here, not mid-run.
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &check, nullptr);
  std::string verdict;
  if (code == SQLITE_OK) {
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) verdict = ColumnText(check, 0);
  }
  // quick_check reports damage as ordinary rows of text, with a successful result code; anything
  // but "ok" is turned into the code for damage here.
  if (code == SQLITE_ROW && verdict != "ok") code = SQLITE_CORRUPT;
  opened.error = code == SQLITE_CORRUPT && !verdict.empty() ? verdict : sqlite3_errmsg(database);
  sqlite3_finalize(check);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    opened.problem = IsDamage(code) ? OpenProblem::Damaged : OpenProblem::Unusable;
    return opened;
  }

  // Before anything is written, so that a file set aside is kept as it was found.
  if (std::string foreign = ForeignContent(database); !foreign.empty()) {
    opened.problem = OpenProblem::Damaged;
    opened.error = std::move(foreign);
    return opened;
  }
  // The order of && is the order of the steps. On an empty file kSchema makes both tables in the
  // current layout, so the migration below finds nothing to do.
  const bool ready =
      store->Exec("PRAGMA journal_mode=WAL") && store->Exec("PRAGMA synchronous=NORMAL") && store->Exec(kSchema);
  // A count of 1 means in_flight is there and the layout is current. The first layout gives 0 and
  // gets both columns, whose defaults fill the existing rows: no session, not in flight.
  const bool migrated =
      ready &&
      (QueryNumber(database, "SELECT COUNT(*) FROM pragma_table_info('analytics_events') WHERE name='in_flight'", 0) ==
           1 ||
       (store->Exec("ALTER TABLE analytics_events ADD COLUMN session TEXT NOT NULL DEFAULT ''") &&
        store->Exec("ALTER TABLE analytics_events ADD COLUMN in_flight INTEGER NOT NULL DEFAULT 0")));
  // Prepare comes after the migration because its statements name the added columns, and LoadState
  // after Prepare because it may write the install id through writeState_.
  if (!migrated || !store->Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) ||
      !store->Prepare() || !store->LoadState(newInstallId)) {
    code = sqlite3_errcode(database);
    opened.problem = IsDamage(code) ? OpenProblem::Damaged : OpenProblem::Unusable;
    opened.error = sqlite3_errmsg(database);
    return opened;
  }
  opened.store = std::move(store);
  return opened;
}

SqliteAnalyticsStore::SqliteAnalyticsStore(sqlite3* database) : database_(database) {}

// The statements go first: sqlite3_close refuses to close a connection that still has some. Those
// never prepared are null, which sqlite3_finalize ignores.
SqliteAnalyticsStore::~SqliteAnalyticsStore() {
  for (sqlite3_stmt* statement : {insert_, evict_, take_, markInFlight_, remove_, expire_, all_, count_, writeState_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close(database_);
}

bool SqliteAnalyticsStore::Exec(const char* sql) {
  return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Compiles the statements once for the life of the store; the first failure ends the chain and
// leaves the rest null. The insert renumbers an event whose number is taken: with rows 5 and 9 in
// the file, a new event 5 is stored as 10. Eviction, taking and expiry all look only at rows with
// in_flight = 0.
bool SqliteAnalyticsStore::Prepare() {
  const auto prepare = [this](const std::string& sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(database_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
  };
  const std::string columns = kColumns;
  // Another program on the same file may have used the sequence number: such an event goes last.
  return prepare("INSERT INTO analytics_events (" + columns +
                     ") VALUES (CASE WHEN EXISTS (SELECT 1 FROM analytics_events WHERE seq = ?1)"
                     " THEN (SELECT MAX(seq) + 1 FROM analytics_events) ELSE ?1 END, ?2, ?3, ?4, ?5, ?6)",
                 &insert_) &&
         prepare(
             "DELETE FROM analytics_events WHERE seq IN"
             " (SELECT seq FROM analytics_events WHERE in_flight = 0 ORDER BY seq LIMIT ?1)",
             &evict_) &&
         prepare("SELECT " + columns + " FROM analytics_events WHERE in_flight = 0 AND seq <= ?2 ORDER BY seq LIMIT ?1",
                 &take_) &&
         prepare("UPDATE analytics_events SET in_flight = 1 WHERE seq BETWEEN ?1 AND ?2", &markInFlight_) &&
         prepare("DELETE FROM analytics_events WHERE id = ?1", &remove_) &&
         prepare("DELETE FROM analytics_events WHERE in_flight = 0 AND created_ms < ?1", &expire_) &&
         prepare("SELECT " + columns + " FROM analytics_events ORDER BY seq", &all_) &&
         prepare("SELECT COUNT(*) FROM analytics_events", &count_) &&
         prepare(
             "INSERT INTO analytics_state (key, value) VALUES (?1, ?2)"
             " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             &writeState_);
}

// Restores the counters, install id and next number; a key missing from the file leaves its
// default. The next number is the larger of the stored one and the highest row plus 1: a stored 6
// with a highest row of 9 gives 10.
bool SqliteAnalyticsStore::LoadState(const std::string& newInstallId) {
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(database_, "SELECT key, value FROM analytics_state", -1, &read, nullptr) != SQLITE_OK)
    return false;
  std::int64_t storedNext = 1;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(read)) == SQLITE_ROW) {
    const std::string key = ColumnText(read, 0);
    const std::int64_t number = sqlite3_column_int64(read, 1);
    if (key == "install_id") installId_ = ColumnText(read, 1);
    if (key == "next_seq") storedNext = number;
    if (key == "dropped") counters_.dropped = number;
    if (key == "expired") counters_.expired = number;
    if (key == "rejected") counters_.rejected = number;
    if (key == "resets") counters_.resets = number;
  }
  sqlite3_finalize(read);
  // The loop also ends on an error, and only SQLITE_DONE says that every row was read.
  if (step != SQLITE_DONE) return false;
  // ForeignContent has checked that neither is near the end of the range.
  nextSequence_ = std::max(storedNext, QueryNumber(database_, "SELECT MAX(seq) FROM analytics_events", 0) + 1);
  // Whatever was in flight when the last run ended is sent again, first, with its own id.
  if (!Exec("UPDATE analytics_events SET in_flight = 0 WHERE in_flight = 1")) return false;
  // The file's own id wins; the new one is written only when the file has none, so later runs find
  // the same id.
  if (!installId_.empty()) return true;
  installId_ = newInstallId;
  sqlite3_reset(writeState_);
  return BindText(writeState_, 1, "install_id") && BindText(writeState_, 2, installId_) && StepDone(writeState_);
}

// Keeps the first failure only, since later ones tend to follow from it. Nothing clears failure_,
// so after it this store makes no more changes.
void SqliteAnalyticsStore::Fail(const char* what) {
  if (!failure_.empty()) return;
  failure_ = std::string(what) + " (" + sqlite3_errmsg(database_) + ")";
  damaged_ = IsDamage(sqlite3_errcode(database_));
}

// The result is taken before the reset. Without the reset the next bind would be refused, and
// clearing the bindings keeps old values out of the next use.
bool SqliteAnalyticsStore::StepDone(sqlite3_stmt* statement) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

// IMMEDIATE takes the write lock at the start, so no other program can change the file between
// what `change` reads, such as a count or a batch, and what it writes. A `change` that returns
// false counts as a failure of the store, so finding nothing to do has to return true.
template <typename Change>
bool SqliteAnalyticsStore::Transaction(const char* what, Change&& change) {
  if (!failure_.empty()) return false;
  if (Exec("BEGIN IMMEDIATE") && change() && Exec("COMMIT")) return true;
  // Before the ROLLBACK, which would replace the connection's error message and code.
  Fail(what);
  Exec("ROLLBACK");
  return false;
}

// Four separate writes, so it is called inside a Transaction, which keeps them together.
bool SqliteAnalyticsStore::WriteCounters(const AnalyticsCounters& counters) {
  const auto write = [this](const char* key, std::int64_t value) {
    sqlite3_reset(writeState_);
    return BindText(writeState_, 1, key) && sqlite3_bind_int64(writeState_, 2, value) == SQLITE_OK &&
           StepDone(writeState_);
  };
  return write("dropped", counters.dropped) && write("expired", counters.expired) &&
         write("rejected", counters.rejected) && write("resets", counters.resets);
}

// Works on copies of the counters and the next number and adopts them only after the commit, so a
// rollback leaves memory in step with the file. A single event that cannot be stored, say for a
// repeated id, undoes the whole call.
void SqliteAnalyticsStore::Append(const std::vector<AnalyticsEvent>& events, int maxQueued) {
  if (events.empty()) return;
  AnalyticsCounters counters = counters_;
  std::int64_t next = nextSequence_;
  const bool stored = Transaction("cannot be written", [&] {
    for (const AnalyticsEvent& event : events) {
      sqlite3_reset(insert_);
      if (sqlite3_bind_int64(insert_, 1, event.sequence) != SQLITE_OK || !BindText(insert_, 2, event.id) ||
          !BindText(insert_, 3, event.session) || !BindText(insert_, 4, event.name) ||
          !BindText(insert_, 5, event.parameters) || sqlite3_bind_int64(insert_, 6, event.createdMs) != SQLITE_OK ||
          !StepDone(insert_))
        return false;
      next = std::max(next, event.sequence + 1);
    }
    // The bound is checked against what the file holds, other programs' events included.
    const int excess = Count() - maxQueued;
    // With 1003 rows and maxQueued 1000 the excess is 3. If only 2 rows are not in flight, only
    // those go, so dropped rises by the rows really deleted and not by the excess.
    if (excess > 0) {
      sqlite3_reset(evict_);
      if (sqlite3_bind_int(evict_, 1, excess) != SQLITE_OK || !StepDone(evict_)) return false;
      counters.dropped += sqlite3_changes(database_);
    }
    // Stored apart from the rows, so that numbers are not used again once their events have been
    // removed.
    sqlite3_reset(writeState_);
    return BindText(writeState_, 1, "next_seq") && sqlite3_bind_int64(writeState_, 2, next) == SQLITE_OK &&
           StepDone(writeState_) && WriteCounters(counters);
  });
  if (!stored) return;
  counters_ = counters;
  nextSequence_ = next;
}

// Column 0 is the sequence number and column 1 the id, while AnalyticsEvent starts with its id;
// hence the order 1, 0, 2. The caller binds the values first, and the statement is left reset and
// unbound.
std::vector<AnalyticsEvent> SqliteAnalyticsStore::Select(sqlite3_stmt* statement) {
  std::vector<AnalyticsEvent> events;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    events.push_back({ColumnText(statement, 1), sqlite3_column_int64(statement, 0), ColumnText(statement, 2),
                      ColumnText(statement, 3), ColumnText(statement, 4), sqlite3_column_int64(statement, 5)});
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // An error part way gives no events rather than the first few.
  if (step != SQLITE_DONE) {
    Fail("cannot be read");
    events.clear();
  }
  return events;
}

// Selects and marks in one transaction, so a batch is not handed out unless its marks are in the
// file.
std::vector<AnalyticsEvent> SqliteAnalyticsStore::TakeBatch(int limit, std::int64_t lastSequence) {
  if (!failure_.empty()) return {};
  std::vector<AnalyticsEvent> batch;
  Transaction("cannot be read", [&] {
    sqlite3_reset(take_);
    sqlite3_bind_int(take_, 1, limit);
    sqlite3_bind_int64(take_, 2, lastSequence);
    batch = Select(take_);
    // Select reports an error through failure_ and an empty list; without this check it would pass
    // for an empty queue.
    if (!failure_.empty()) return false;
    if (batch.empty()) return true;
    sqlite3_reset(markInFlight_);
    // The range between first and last covers the batch exactly: the rows come in seq order, and
    // any row skipped in between was already in flight. Taking 4 and 6 while 5 is in flight sets 5
    // to the value it has.
    sqlite3_bind_int64(markInFlight_, 1, batch.front().sequence);
    sqlite3_bind_int64(markInFlight_, 2, batch.back().sequence);
    return StepDone(markInFlight_);
  });
  // Marking or committing may fail after the batch was read; its events are then not marked in the
  // file and must not be sent.
  if (!failure_.empty()) batch.clear();
  return batch;
}

// Needs no Transaction, as a single statement is one by itself.
void SqliteAnalyticsStore::ReturnInFlight() {
  if (failure_.empty() && !Exec("UPDATE analytics_events SET in_flight = 0 WHERE in_flight = 1"))
    Fail("cannot be updated");
}

// Deletes by id, because the insert may have given the event another number. An id that is no
// longer there deletes nothing and is no error.
void SqliteAnalyticsStore::Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change) {
  AnalyticsCounters counters = counters_;
  AddCounters(counters, change);
  // One transaction: a batch is gone entirely, with its counters, or not at all.
  const bool removed = Transaction("cannot be updated", [&] {
    for (const AnalyticsEvent& event : events) {
      sqlite3_reset(remove_);
      if (!BindText(remove_, 1, event.id) || !StepDone(remove_)) return false;
    }
    // Unchanged counters are not written again.
    return counters == counters_ || WriteCounters(counters);
  });
  if (removed) counters_ = counters;
}

// The comparison is strict: an event created exactly at createdBeforeMs stays.
void SqliteAnalyticsStore::Expire(std::int64_t createdBeforeMs) {
  AnalyticsCounters counters = counters_;
  const bool expired = Transaction("cannot be updated", [&] {
    sqlite3_reset(expire_);
    if (sqlite3_bind_int64(expire_, 1, createdBeforeMs) != SQLITE_OK || !StepDone(expire_)) return false;
    // Read before WriteCounters, whose own statements would replace the number of changed rows.
    const int gone = sqlite3_changes(database_);
    counters.expired += gone;
    return gone == 0 || WriteCounters(counters);
  });
  if (expired) counters_ = counters;
}

// The counters in memory change only once the file has them.
void SqliteAnalyticsStore::AddToCounters(const AnalyticsCounters& change) {
  AnalyticsCounters counters = counters_;
  AddCounters(counters, change);
  if (Transaction("cannot be written", [&] { return WriteCounters(counters); })) counters_ = counters;
}

// Includes the events in flight and, unlike TakeBatch, tries the file even after a failure.
std::vector<AnalyticsEvent> SqliteAnalyticsStore::ReadAll() {
  sqlite3_reset(all_);
  return Select(all_);
}

// Gives 0 when the count cannot be read, so Append then evicts nothing. The second reset ends the
// read, which would otherwise stay open after its one row.
int SqliteAnalyticsStore::Count() {
  sqlite3_reset(count_);
  const int count = sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int(count_, 0) : 0;
  sqlite3_reset(count_);
  return count;
}

}  // namespace platform
