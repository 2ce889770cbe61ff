// DataSource: where the data files are read from, a folder given with --data, the built-in copies or texts in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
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
  // The given texts by file name, as a tool or a test hands them over; messages name them
  // "<location> <file>".
  static DataSource Texts(std::map<std::string, std::string, std::less<>> files, std::string location);

  // How messages name the file: "<directory>/<file>" as the folder was given, or "built-in <file>".
  std::string NameOf(std::string_view fileName) const;
  // Where the files are, for messages: the folder as given, or "the program".
  std::string Location() const;
  // For a folder that cannot be read at all (no permission), the one message that says so; none
  // otherwise, and for the other sources. Problems of single files are left to Read.
  std::optional<std::string> FolderProblem() const;
  // The file's text; none, with one message in `errors`, when it cannot be had.
  std::optional<std::string> Read(std::string_view fileName, std::vector<std::string>& errors) const;

 private:
  explicit DataSource(std::optional<std::filesystem::path> directory) : directory_(std::move(directory)) {}

  std::optional<std::filesystem::path> directory_;  // none: built in, or texts when there are some
  std::optional<std::map<std::string, std::string, std::less<>>> texts_;
  std::string textsLocation_;
};

}  // namespace content
