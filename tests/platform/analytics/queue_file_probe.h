// Looks into an analytics queue file from the outside, through a connection of its own.
#pragma once

#include <sqlite3.h>

#include <string>

namespace platform {

// The first column of the first row of `sql` as text, or SQLite's error message.
inline std::string QueryQueueFile(const std::string& path, const std::string& sql) {
  sqlite3* database = nullptr;
  std::string answer;
  if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      answer = text ? reinterpret_cast<const char*>(text) : "";
    } else {
      answer = sqlite3_errmsg(database);
    }
    sqlite3_finalize(statement);
  } else {
    answer = database ? sqlite3_errmsg(database) : "out of memory";
  }
  sqlite3_close(database);
  return answer;
}

inline std::string IntegrityOf(const std::string& path) { return QueryQueueFile(path, "PRAGMA integrity_check"); }

}  // namespace platform
