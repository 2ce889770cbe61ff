// Per-playback objects of the sound controller and their clean-up.
#include "game/audio/sound_controller.h"

#include <algorithm>

#include "engine/core/instantiate_with.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_event.h"
#include "game/audio/sound_trace.h"
#include "game/shared/all_time_object_reference.h"

namespace game {

// Gives each requested sound its own playback object and destroys that object when the sound is
// over. Starting the PlaySound sequence runs CreatePlayback, which instantiates the template,
// records the object in both lists and starts its clip. Update then has SourceCleaner destroy the
// objects whose isBusy has dropped. The lists hold Refs, so an object destroyed elsewhere is seen
// as gone.
AudioSourceObject* SoundController::CreatePlayback(SoundType soundType) {
  TraceSound(SoundAction::Play, soundType);
  const SomeSound* entry = soundEvent != nullptr ? soundEvent->Find(soundType) : nullptr;
  auto* playback =
      engine::InstantiateWith<AudioSourceObject>(world(), audioSourceObject, "SoundController.audioSourceObject");
  if (playback == nullptr) return nullptr;
  sourceObject_ = engine::Ref<AudioSourceObject>(playback);
  playback->soundType = soundType;
  liveObjects_.emplace_back(playback);
  auto latest = std::find_if(latestOfType_.begin(), latestOfType_.end(),
                             [soundType](const auto& entry) { return entry.first == soundType; });
  if (latest == latestOfType_.end()) {
    latestOfType_.emplace_back(soundType, playback);
  } else {
    // A second sound of the type takes over the slot, so StopSound can no longer reach the first
    // one.
    latest->second = engine::Ref<AudioSourceObject>(playback);
  }
  // With no entry or no clips this leaves isBusy false, and the next SourceCleaner destroys the
  // object.
  playback->PlaySound(entry);
  return playback;
}

void SoundController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("soundEvent", soundEvent);
  check.Require("allTimeObjectReference", allTimeObjectReference);
}

void SoundController::Awake() {
  if (allTimeObjectReference) allTimeObjectReference->SoundPlayer = this;
}

engine::Sequence SoundController::PlaySound(SoundType soundType) {
  AudioSourceObject* playback = CreatePlayback(soundType);
  if (playback == nullptr || playback->audioSource == nullptr || playback->audioSource->clip() == nullptr) co_return;
  // Nothing of this controller is touched after the wait, so it may be gone by then.
  co_await engine::Wait(playback->audioSource->clip()->length());
}

void SoundController::StopSound(SoundType soundType) {
  TraceSound(SoundAction::Stop, soundType);
  for (const auto& [type, playback] : latestOfType_) {
    if (type != soundType) continue;
    if (AudioSourceObject* object = playback.Get()) world().Destroy(object->sceneObject());
    // A type has at most one slot, so the search can end here even when its object is already
    // gone.
    return;
  }
}

void SoundController::SourceCleaner() {
  for (const auto& playback : liveObjects_) {
    AudioSourceObject* object = playback.Get();
    if (object != nullptr && !object->isBusy) world().Destroy(object->sceneObject());
  }
  // Kept out of the loop above, where erasing would invalidate the iteration.
  std::erase_if(liveObjects_, [](const auto& playback) { return !playback; });
}

// An object in both lists counts twice: a single playing sound gives 1 + 1 = 2. latestOfType_ is
// not trimmed, but it holds at most one slot per type.
int SoundController::RememberedObjectCount() const {
  return static_cast<int>(liveObjects_.size() + latestOfType_.size());
}

}  // namespace game
