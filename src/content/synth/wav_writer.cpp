// RIFF/WAVE writing with explicit little-endian fields.
#include "content/synth/wav_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace content {
namespace {

// Builds a complete WAV image in memory and writes it to disk in one go. The helpers append
// little-endian integers and four-character tags to one byte vector, and WriteWav calls them
// strictly in file order, since nothing is patched afterwards.
void PutU16(std::vector<char>& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string WriteWav(const engine::AudioClip& clip, const std::filesystem::path& path) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field: the remaining 36 header bytes and the data. A clip of 1000
  // samples has 2000 data bytes, so this holds 2036.
  PutU32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, 1);  // mono
  PutU32(bytes, static_cast<std::uint32_t>(clip.sampleRate()));
  // Bytes per second: two for each mono sample.
  PutU32(bytes, static_cast<std::uint32_t>(clip.sampleRate()) * 2);
  PutU16(bytes, 2);
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, dataBytes);
  for (const std::int16_t sample : clip.samples()) PutU16(bytes, static_cast<std::uint16_t>(sample));

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return "cannot create " + path.string() + ": " + std::strerror(errno);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer, so a late write failure still reaches the check below.
  file.close();
  if (!file) return "cannot write " + path.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace content
