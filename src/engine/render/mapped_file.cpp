// Read-only file views: a private mapping of the page cache, or the whole file read into memory.
#include "engine/render/mapped_file.h"

#include <fstream>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define SCRAPCAST_MAPS_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
  std::unique_ptr<MappedFile> file(new MappedFile());
#ifdef SCRAPCAST_MAPS_FILES
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  const bool known = fstat(descriptor, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  const bool sized = known && S_ISREG(status.st_mode);
  if (sized && status.st_size > 0) {
    void* mapping = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapping != MAP_FAILED) {
      file->mapping_ = mapping;
      file->data_ = static_cast<const unsigned char*>(mapping);
      file->size_ = static_cast<std::size_t>(status.st_size);
    }
  }
  close(descriptor);
  if (file->mapping_ != nullptr || (sized && status.st_size == 0)) return file;
    // Not a regular file, or not mappable: read it as a stream below.
#endif
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // Read in one go: a character at a time costs far more.
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  in.seekg(0);
  file->read_.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  in.read(reinterpret_cast<char*>(file->read_.data()), static_cast<std::streamsize>(file->read_.size()));
  if (!in) return nullptr;
  file->data_ = file->read_.data();
  file->size_ = file->read_.size();
  return file;
}

MappedFile::~MappedFile() {
#ifdef SCRAPCAST_MAPS_FILES
  if (mapping_ != nullptr) munmap(mapping_, size_);
#endif
}

}  // namespace engine
