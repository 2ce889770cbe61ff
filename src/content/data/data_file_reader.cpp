// Reading data files: ordinary files only, up to a size limit.
#include "content/data/data_file_reader.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace content {
namespace {

// Loads one data file into a string, or adds one message and returns nothing. ReadDataFile asks
// for the kind of file first, then its size, and opens it only after both checks have passed.
// KindName supplies the words for the refusal of special files.
std::string_view KindName(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::fifo:
      return "a FIFO";
    case std::filesystem::file_type::character:
      return "a character device";
    case std::filesystem::file_type::block:
      return "a block device";
    case std::filesystem::file_type::socket:
      return "a socket";
    default:
      return "no ordinary file";
  }
}

}  // namespace

std::optional<std::string> ReadDataFile(const std::filesystem::path& path, const std::string& name,
                                        std::vector<std::string>& errors) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::none) {
    errors.push_back(fmt::format("{}: cannot read the file; check that --data names the data folder", name));
    return std::nullopt;
  }
  if (status.type() == std::filesystem::file_type::directory) {
    errors.push_back(fmt::format("{}: is a folder, not a file; put the data file in its place", name));
    return std::nullopt;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    errors.push_back(
        fmt::format("{}: is {}, not an ordinary file; put the data file in its place", name, KindName(status.type())));
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A size that cannot be had is no failure here: the read below is bounded and checks the length
  // again.
  if (!error && size > kMaxDataFileBytes) {
    errors.push_back(
        fmt::format("{}: is {} bytes, above the {} bytes a data file may have", name, size, kMaxDataFileBytes));
    return std::nullopt;
  }
  std::ifstream stream(path, std::ios::binary);
  // One byte more than the limit tells a file that grew since it was measured.
  std::string text(kMaxDataFileBytes + 1, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read with both the fail and the end-of-file bit set,
  // which is the normal case. Failure without end of file means that the file did not open or
  // broke off.
  if (!stream && !stream.eof()) {
    errors.push_back(fmt::format("{}: cannot read the file; check its permissions", name));
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(stream.gcount()));
  // A file of exactly 1048576 bytes passes; one more byte fills the buffer and is refused.
  if (text.size() > kMaxDataFileBytes) {
    errors.push_back(fmt::format("{}: is above the {} bytes a data file may have", name, kMaxDataFileBytes));
    return std::nullopt;
  }
  return text;
}

}  // namespace content
