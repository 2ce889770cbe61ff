// WAV files as written, read back byte by byte, and the export of the whole library.
#include "content/synth/wav_writer.h"
#include "content/synth/sound_library.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace content {
namespace {

namespace fs = std::filesystem;

// Writes clips to a temporary folder and reads the files back as raw bytes, so the header fields
// and samples are checked without relying on the writer's own idea of the format. Numbers are put
// together from single bytes, lowest first, as WAV stores them. Failures come back as text, and an
// empty string means success.
std::vector<unsigned char> ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The top byte is made unsigned before its shift, since 128 or more moved up by 24 bits would not
// fit an int.
std::uint32_t U32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::int16_t S16(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Process id, random number and test name keep tests that run side by side out of each other's
// folders. SetUp only clears the path and does not create it, so a test that needs the folder
// makes it, and the export test can show that exporting does so.
class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("scrapcast_wav_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(WavFiles, HoldA16BitMonoPcmHeaderAndClampedSamples) {
  fs::create_directories(folder);
  const engine::AudioClip clip("test", std::vector<float>{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f}, 22050);
  ASSERT_EQ(WriteWav(clip, folder / "test.wav"), "");
  const auto bytes = ReadAll(folder / "test.wav");
  ASSERT_EQ(bytes.size(), 44u + 2 * 7);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 58 - 8 = 50 = 36 + 14.
  EXPECT_EQ(U32(bytes, 4), 36u + 14);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(bytes, 16), 16u);
  // Two 16-bit fields are read as one number, the format in the low half and the channel count in
  // the high half.
  EXPECT_EQ(U32(bytes, 20), 1u | 1u << 16);  // PCM, mono
  EXPECT_EQ(U32(bytes, 24), 22050u);
  // This is bytes per second, 22050 samples of 2 bytes, and not a sample rate.
  EXPECT_EQ(U32(bytes, 28), 44100u);
  EXPECT_EQ(U32(bytes, 32), 2u | 16u << 16);  // block align 2, 16 bits
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(U32(bytes, 40), 14u);
  // 0.5 * 32767 = 16383.5 rounds away from zero to 16384. Full scale is 32767 on both sides, so
  // -1.0 gives -32767, and 1.7 and -3.0 are clamped to the same ends.
  const std::vector<int> expected{0, 16384, -16384, 32767, -32767, 32767, -32767};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(S16(bytes, 44 + 2 * i), expected[i]) << "sample " << i;
}

TEST_F(WavFiles, ExportWritesEveryClipUnderItsNameCreatingTheFolder) {
  const SoundLibrary library = SoundLibrary::Synthesize();
  const ExportResult result = ExportSounds(library, folder / "sounds");
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.written.size(), library.clips().size());
  for (const ClipPointer& clip : library.clips()) {
    const fs::path path = folder / "sounds" / (clip->name() + ".wav");
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(fs::file_size(path), 44 + 2 * clip->samples().size()) << path;
  }
}

// A folder below a plain file cannot be made, even by root.
TEST_F(WavFiles, ExportIntoAnUnwritablePlaceSaysWhereAndWhy) {
  fs::create_directories(folder);
  std::ofstream(folder / "plain_file") << "not a folder";
  const engine::AudioClip clip("c", std::vector<float>{0.0f}, 44100);
  const ExportResult result = ExportSounds(folder / "plain_file" / "sounds");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(result.written.empty());
  EXPECT_NE(result.error.find((folder / "plain_file" / "sounds").string()), std::string::npos) << result.error;
  // The writer is tried on its own too, since the export may already stop at making the folder.
  EXPECT_NE(WriteWav(clip, folder / "plain_file" / "c.wav").find("cannot create"), std::string::npos);
}

}  // namespace
}  // namespace content
