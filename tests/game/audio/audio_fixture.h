// A headless world with simulated audio, a sound table of short clips and playback templates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/world.h"
#include "game/audio/sound_event.h"

namespace game {

using ClipPointer = std::shared_ptr<const engine::AudioClip>;

// A clip of `seconds` at 44100 Hz (0.02 s is one physics step).
ClipPointer TestClip(std::string name, double seconds);

// The root carries an AudioSource and an AudioSourceObject, as the authored templates do.
engine::ObjectTemplate PlaybackTemplate();

class AudioWorld : public ::testing::Test {
 protected:
  AudioWorld();
  ~AudioWorld() override;

  // Adds an entry to the sound table.
  void AddSound(SoundType type, std::vector<ClipPointer> clips, float volume = 1.0f);
  // A plain active component to run sequences on, as the stage code's own components do.
  engine::Component& Caller();

  void Step(int frames = 1) { runtime.Steps(frames); }

  engine::World world;
  engine::HeadlessRuntime runtime{world};
  engine::SimulatedAudioBackend* backend = nullptr;
  SoundEvent soundEvent;

 private:
  engine::Component* caller_ = nullptr;
};

}  // namespace game
