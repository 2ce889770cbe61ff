// DataSource: a folder's files through ReadDataFile, the built-in ones or given texts from memory.
#include "content/data/data_source.h"

#include <fmt/format.h>

#include "content/data/built_in_data.h"
#include "content/data/data_file_reader.h"

namespace content {

// Hands out data files as text by file name, and the names that messages use for them. At most one
// of directory_ and texts_ is set, and that decides the source: a folder, texts in memory, or the
// built-in files when neither is. The three factories fix this choice, and the other methods only
// branch on it.
DataSource DataSource::Folder(std::filesystem::path directory) { return DataSource(std::move(directory)); }

DataSource DataSource::BuiltIn() { return DataSource(std::nullopt); }

DataSource DataSource::Texts(std::map<std::string, std::string, std::less<>> files, std::string location) {
  DataSource source(std::nullopt);
  // Even an empty map counts as set, so a file missing from it is reported by Read and not taken
  // from the built-in ones.
  source.texts_ = std::move(files);
  source.textsLocation_ = std::move(location);
  return source;
}

std::string DataSource::NameOf(std::string_view fileName) const {
  if (texts_) return fmt::format("{} {}", textsLocation_, fileName);
  if (!directory_) return fmt::format("built-in {}", fileName);
  return (*directory_ / fileName).generic_string();
}

std::string DataSource::Location() const {
  if (texts_) return textsLocation_;
  return directory_ ? directory_->string() : "the program";
}

std::optional<std::string> DataSource::FolderProblem() const {
  if (!directory_) return std::nullopt;
  std::error_code error;
  // Listing needs the right to read the folder, and reading its files the right to enter it.
  std::filesystem::directory_iterator listing(*directory_, error);
  if (!error) static_cast<void>(std::filesystem::status(*directory_ / ".", error));
  // A folder that does not exist is left to Read, which reports each file as missing. Other
  // failures, such as a path that is no folder, are reported here once.
  if (!error || error == std::errc::no_such_file_or_directory) return std::nullopt;
  return fmt::format("{}: the data folder cannot be read ({}); let the program read it, or give another with --data",
                     directory_->string(), error.message());
}

std::optional<std::string> DataSource::Read(std::string_view fileName, std::vector<std::string>& errors) const {
  if (directory_) return ReadDataFile(*directory_ / fileName, NameOf(fileName), errors);
  if (texts_) {
    if (const auto text = texts_->find(fileName); text != texts_->end()) return text->second;
    errors.push_back(fmt::format("{}: was not given", NameOf(fileName)));
    return std::nullopt;
  }
  if (const std::optional<std::string_view> text = BuiltInDataFile(fileName)) return std::string(*text);
  errors.push_back(
      fmt::format("{}: is not built into this program; give the data folder with --data", NameOf(fileName)));
  return std::nullopt;
}

}  // namespace content
