// MappedFile: a file's bytes, read-only, mapped where the system can so that only the parts read
// take memory, and read whole where it cannot (a browser page).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MappedFile {
 public:
  // Null when the file cannot be opened or read.
  static std::unique_ptr<MappedFile> Open(const std::string& path);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  MappedFile() = default;

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  [[maybe_unused]] void* mapping_ = nullptr;  // unmapped on destruction; none for a file read whole
  std::vector<unsigned char> read_;           // the bytes of a file read whole
};

}  // namespace engine
