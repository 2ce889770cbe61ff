// DataSource: where the data files are read from, a folder given with --data or the built-in copies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class DataSource {
 public:
  // The files of `directory`, read as ordinary files of a sensible size (ReadDataFile).
  static DataSource Folder(std::filesystem::path directory);
  // The files of data/ compiled into the program.
  static DataSource BuiltIn();

  // How messages name the file: "<directory>/<file>" as the folder was given, or "built-in <file>".
  std::string NameOf(std::string_view fileName) const;
  // Where the files are, for messages: the folder as given, or "the program".
  std::string Location() const;
  // The file's text; none, with one message in `errors`, when it cannot be had.
  std::optional<std::string> Read(std::string_view fileName, std::vector<std::string>& errors) const;

 private:
  explicit DataSource(std::optional<std::filesystem::path> directory) : directory_(std::move(directory)) {}

  std::optional<std::filesystem::path> directory_;  // none: built in
};

}  // namespace content
