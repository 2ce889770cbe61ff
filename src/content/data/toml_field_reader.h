// Reads the fields of one TOML table with type and range checks, collecting one message per problem.
//
// Every message reads "<file>:<line>: field '<path>': <problem>", with the line of the value (or of
// its table when the value is missing), so that a designer can jump straight to it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "engine/core/color.h"

namespace content {

class DataSource;

// Reads and parses the data file `fileName` of `source`, named as the source names it in messages;
// none, with one message added to `errors`, when it cannot be read or is not valid TOML.
[[nodiscard]] std::optional<toml::table> ParseTomlFile(const DataSource& source, std::string_view fileName,
                                                       std::vector<std::string>& errors);

class TomlFieldReader {
 public:
  // `path` names the table in messages ("" for the file's root, "levelSettings", "items[2]").
  TomlFieldReader(std::string fileName, const toml::table& table, std::string path, std::vector<std::string>& errors);

  // Each Read returns false, leaving `out` unchanged, after reporting a missing or mistyped value.
  bool ReadFloat(std::string_view key, float& out);  // an integer is accepted too
  // `what` follows the range in the message, such as " levels per difficulty step".
  bool ReadInt(std::string_view key, int& out, int min, int max, std::string_view what);
  bool ReadString(std::string_view key, std::string& out);   // must not be empty
  bool ReadColor(std::string_view key, engine::Color& out);  // [red, green, blue, alpha], each 0 to 1
  const toml::table* ReadTable(std::string_view key);
  // None, after a message naming `maxEntries` and `what`, when the array holds more entries.
  const toml::array* ReadArray(std::string_view key, std::size_t maxEntries, std::string_view what);

  // Reports every key of the table that no Read asked for: most likely a misspelt name.
  void RejectUnknownKeys();

  void Error(std::string_view key, std::string_view problem);
  int LineOf(std::string_view key) const;  // the table's own line when the key is missing
  std::string FieldPath(std::string_view key) const;
  const std::string& fileName() const { return fileName_; }
  std::vector<std::string>& errors() { return errors_; }

 private:
  const toml::node* Find(std::string_view key, std::string_view expected);
  void MistypedError(std::string_view key, std::string_view expected, const toml::node& node);

  std::string fileName_;
  const toml::table& table_;
  std::string path_;
  std::vector<std::string>& errors_;
  std::set<std::string, std::less<>> readKeys_;
};

// "<file>:<line>: field '<field>': <problem>".
std::string FieldError(std::string_view fileName, int line, std::string_view field, std::string_view problem);
// A plain-language name of a TOML value's type ("a string", "a table", ...).
std::string_view TomlTypeName(const toml::node& node);

}  // namespace content
