// A temporary data folder holding a small valid set of data files, which a test may then break.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace content::testing {

class DataFixtureFolder {
 public:
  DataFixtureFolder();
  ~DataFixtureFolder();
  DataFixtureFolder(const DataFixtureFolder&) = delete;
  DataFixtureFolder& operator=(const DataFixtureFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Read(std::string_view fileName) const;
  void Write(std::string_view fileName, std::string_view text) const;
  // Replaces the first occurrence of `from`; fails the test when there is none.
  void Replace(std::string_view fileName, std::string_view from, std::string_view to) const;

 private:
  std::filesystem::path path_;
};

// The shipped data folder of the source tree.
std::filesystem::path ShippedDataFolder();

}  // namespace content::testing
