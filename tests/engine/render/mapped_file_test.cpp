// File views: the bytes as written, empty files, and files that are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/mapped_file.h"

namespace engine {
namespace {

// Binary mode keeps newline bytes from being translated on platforms that do so. The stream is a
// temporary, so it is flushed and closed at the end of its statement, before a caller opens the
// path.
std::filesystem::path WriteScratch(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(MappedFile, GivesTheBytesAsWrittenAndEmptyFilesAsEmpty) {
  // The explicit length of 10 keeps the zero byte in the middle; without it the string would end
  // after "true".
  for (const std::string& bytes : {std::string("true\0type\xff", 10), std::string(70000, 'g'), std::string()}) {
    const auto path = WriteScratch("scrapcast_mapped_file_test.bin", bytes);
    const auto file = MappedFile::Open(path.string());
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->size(), bytes.size());
    EXPECT_EQ(file->empty(), bytes.empty());
    if (!bytes.empty()) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()), bytes);
    }
    std::filesystem::remove(path);
  }
}

TEST(MappedFile, AFileThatIsNotThereOrIsAFolderGivesNothing) {
  EXPECT_EQ(MappedFile::Open("/nonexistent/scrapcast/font.ttf"), nullptr);
  // On POSIX systems a folder can be opened for reading, so a successful open alone does not prove
  // there is a file to view.
  EXPECT_EQ(MappedFile::Open(std::filesystem::temp_directory_path().string()), nullptr);
}

}  // namespace
}  // namespace engine
