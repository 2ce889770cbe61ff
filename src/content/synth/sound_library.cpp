// The list of the game's clips, made on demand or one by one in the background, and their WAV export.
#include "content/synth/sound_library.h"

#include "content/synth/impact_sounds.h"
#include "content/synth/interface_sounds.h"
#include "content/synth/machine_sounds.h"
#include "content/synth/main_melody.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/wav_writer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace content {

SoundLibrary SoundLibrary::Synthesize(engine::AudioClip::Keep keep) {
  SoundLibrary library;
  library.keep_ = keep;
  // Each clip's length is known beforehand, so that one keeping only its length is never made.
  auto add = [&library, keep](std::string name, engine::AudioClip::Maker maker, std::size_t sampleCount) {
    library.clips_.push_back(std::make_shared<const engine::AudioClip>(
        std::move(name), std::move(maker), static_cast<std::int64_t>(sampleCount), kSampleRate, keep));
  };
  for (int variant = 0; variant < kMainMelodyCount; ++variant)
    add(
        "melody_" + std::to_string(variant + 1), [variant] { return SynthMainMelody(variant); },
        MainMelodySampleCount(variant));
  add("conveyor_hum", SynthConveyorHum, ConveyorHumSampleCount());
  for (int variant = 0; variant < kClinkCount; ++variant)
    add(
        "clink_" + std::to_string(variant + 1), [variant] { return SynthClink(variant); }, ClinkSampleCount());
  add("button", SynthButton, ButtonSampleCount());
  add("fire_crackle", SynthFireCrackle, FireCrackleSampleCount());
  add("melt_bubbling", SynthMeltBubbling, MeltBubblingSampleCount());
  add("pouring_stream", SynthPouringStream, PouringStreamSampleCount());
  add("mould_crash", SynthMouldCrash, MouldCrashSampleCount());
  add("fanfare", SynthFanfare, FanfareSampleCount());
  return library;
}

void SoundLibrary::SynthesizeInBackground() {
  // Clips that keep only their lengths have nothing to make.
  if (keep_ == engine::AudioClip::Keep::LengthOnly) return;
  if (background_.IsRunning() || std::thread::hardware_concurrency() <= 1) return;
  // Each clip has its own generator, so making it on this thread or another changes no sample. The
  // melodies are left out: each would hold about 2.7 MB until it plays, and the game plays one at a time,
  // picked when the last one ends; made then, a tune starts a moment after the one before.
  std::vector<ClipPointer> effects;
  std::copy_if(clips_.begin(), clips_.end(), std::back_inserter(effects),
               [](const ClipPointer& clip) { return clip->name().rfind("melody_", 0) != 0; });
  background_.Start(std::move(effects));
}

SoundLibrary::Background& SoundLibrary::Background::operator=(Background&& other) noexcept {
  Stop();
  stopRequested_ = std::move(other.stopRequested_);
  thread_ = std::move(other.thread_);
  return *this;
}

void SoundLibrary::Background::Start(std::vector<ClipPointer> order) {
  Stop();
  stopRequested_ = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([order = std::move(order), stop = stopRequested_] {
    for (const ClipPointer& clip : order) {
      if (stop->load()) return;
      clip->Make();
    }
  });
}

void SoundLibrary::Background::Stop() {
  if (stopRequested_) stopRequested_->store(true);
  if (thread_.joinable()) thread_.join();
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
