// The list of the game's clips, synthesised side by side, and their WAV export.
#include "content/synth/sound_library.h"

#include "content/synth/impact_sounds.h"
#include "content/synth/interface_sounds.h"
#include "content/synth/machine_sounds.h"
#include "content/synth/main_melody.h"
#include "content/synth/wav_writer.h"

#include <functional>
#include <future>
#include <system_error>
#include <thread>

namespace content {

SoundLibrary SoundLibrary::Synthesize() {
  std::vector<std::function<engine::AudioClip()>> makers;
  for (int variant = 0; variant < kMainMelodyCount; ++variant)
    makers.emplace_back([variant] { return SynthMainMelody(variant); });
  makers.emplace_back(SynthConveyorHum);
  for (int variant = 0; variant < kClinkCount; ++variant)
    makers.emplace_back([variant] { return SynthClink(variant); });
  makers.emplace_back(SynthButton);
  makers.emplace_back(SynthFireCrackle);
  makers.emplace_back(SynthMeltBubbling);
  makers.emplace_back(SynthPouringStream);
  makers.emplace_back(SynthMouldCrash);
  makers.emplace_back(SynthFanfare);

  // Each clip has its own generator, so building them side by side changes no sample. Without
  // threads (a browser page) they are built one after another, on the caller's thread.
  const auto policy = std::thread::hardware_concurrency() > 1 ? std::launch::async : std::launch::deferred;
  std::vector<std::future<engine::AudioClip>> pending;
  pending.reserve(makers.size());
  for (auto& maker : makers) pending.push_back(std::async(policy, maker));
  SoundLibrary library;
  for (auto& clip : pending) library.clips_.push_back(std::make_shared<const engine::AudioClip>(clip.get()));
  return library;
}

ClipPointer SoundLibrary::Find(std::string_view name) const {
  for (const ClipPointer& clip : clips_)
    if (clip->name() == name) return clip;
  return nullptr;
}

ExportResult ExportSounds(const SoundLibrary& library, const std::filesystem::path& directory) {
  ExportResult result;
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error || !std::filesystem::is_directory(directory)) {
    result.error = "cannot create the folder " + directory.string() + (error ? ": " + error.message() : "") +
                   "; choose a folder that can be written to";
    return result;
  }
  for (const ClipPointer& clip : library.clips()) {
    const std::filesystem::path path = directory / (clip->name() + ".wav");
    result.error = WriteWav(*clip, path);
    if (!result.ok()) return result;
    result.written.push_back(path);
  }
  return result;
}

ExportResult ExportSounds(const std::filesystem::path& directory) {
  return ExportSounds(SoundLibrary::Synthesize(), directory);
}

}  // namespace content
