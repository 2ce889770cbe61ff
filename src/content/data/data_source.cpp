// DataSource: a folder's files through ReadDataFile, or the built-in ones from memory.
#include "content/data/data_source.h"

#include <fmt/format.h>

#include "content/data/built_in_data.h"
#include "content/data/data_file_reader.h"

namespace content {

DataSource DataSource::Folder(std::filesystem::path directory) { return DataSource(std::move(directory)); }

DataSource DataSource::BuiltIn() { return DataSource(std::nullopt); }

std::string DataSource::NameOf(std::string_view fileName) const {
  if (!directory_) return fmt::format("built-in {}", fileName);
  return (*directory_ / fileName).generic_string();
}

std::string DataSource::Location() const { return directory_ ? directory_->string() : "the program"; }

std::optional<std::string> DataSource::Read(std::string_view fileName, std::vector<std::string>& errors) const {
  if (directory_) return ReadDataFile(*directory_ / fileName, NameOf(fileName), errors);
  if (const std::optional<std::string_view> text = BuiltInDataFile(fileName)) return std::string(*text);
  errors.push_back(
      fmt::format("{}: is not built into this program; give the data folder with --data", NameOf(fileName)));
  return std::nullopt;
}

}  // namespace content
