// The audio test world.
#include "audio_fixture.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/audio/audio_source_object.h"

namespace game {
namespace {

// Builds the world the audio tests share: repeatable random picks, a quiet console, simulated
// audio, and a component to run sequences on. The tests fill the sound table through AddSound
// before they play from it.
class SequenceCaller : public engine::Component {};

}  // namespace

ClipPointer TestClip(std::string name, double seconds) {
  // Adding 0.5 rounds to the nearest sample instead of cutting off: 0.02 s gives 882 samples.
  return std::make_shared<engine::AudioClip>(
      std::move(name), std::vector<float>(static_cast<std::size_t>(seconds * 44100 + 0.5), 0.1f), 44100);
}

engine::ObjectTemplate PlaybackTemplate() {
  return [](engine::SceneObject& root) {
    root.SetName("AudioSourceObject");
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<AudioSourceObject>();
  };
}

AudioWorld::AudioWorld() {
  engine::Random::Seed(20240601);
  engine::Log::SetConsoleEnabled(false);
  auto simulated = std::make_unique<engine::SimulatedAudioBackend>();
  // The raw pointer is taken before the move hands ownership to the audio system, so it must not
  // outlive the world.
  backend = simulated.get();
  world.AddSystem<engine::AudioSystem>(std::move(simulated));
}

AudioWorld::~AudioWorld() { engine::Log::SetConsoleEnabled(true); }

void AudioWorld::AddSound(SoundType type, std::vector<ClipPointer> clips, float volume) {
  soundEvent.someSounds.push_back({type, volume, std::move(clips)});
}

engine::Component& AudioWorld::Caller() {
  if (caller_ == nullptr) caller_ = &world.CreateObject("Caller").AddComponent<SequenceCaller>();
  return *caller_;
}

}  // namespace game
