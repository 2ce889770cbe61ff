// SoundController: plays every sound of the stages on a fresh playback object, stops the latest of a
// type, and clears away finished ones each frame.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/sequence.h"
#include "game/audio/audio_source_object.h"
#include "game/shared/i_sound_player.h"
#include "game/shared/sound_type.h"

namespace game {

class AllTimeObjectReference;
class SoundEvent;

class SoundController : public engine::Component, public ISoundPlayer {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Registers itself as the run's sound player in allTimeObjectReference.
  void Awake() override;

  // The timed sequence of one playback, for the caller to run on one of its own components. When
  // started it creates a playback object from audioSourceObject and plays the type's entry on it at
  // once, then waits as long as the chosen clip lasts (not at all without a clip).
  engine::Sequence PlaySound(SoundType soundType) override;
  // Destroys the most recently created playback object of the type, if it still exists; older ones
  // of the type play on, and nothing happens when the latest is already gone.
  void StopSound(SoundType soundType) override;
  // Destroys every playback object that still exists and is no longer busy.
  void SourceCleaner();

  void Update() override { SourceCleaner(); }

  // The playback object created last; none before the first or once it is gone.
  AudioSourceObject* sourceObject() const { return sourceObject_.Get(); }
  // Playback objects remembered now: the live ones, the latest of each type and those destroyed
  // this frame. Stays small however many sounds were played.
  int RememberedObjectCount() const;

  engine::ObjectTemplate audioSourceObject;
  SoundEvent* soundEvent = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;  // authored; not owned

 private:
  // Steps that run at once when the sequence starts; none when the template gives no playback object.
  AudioSourceObject* CreatePlayback(SoundType soundType);

  engine::Ref<AudioSourceObject> sourceObject_;
  // Every playback object ever created is either still alive (liveObjects_, in creation order) or gone,
  // and of the gone ones only the latest of each type can matter (to StopSound, which then does
  // nothing); so only these are kept.
  std::vector<engine::Ref<AudioSourceObject>> liveObjects_;
  std::vector<std::pair<SoundType, engine::Ref<AudioSourceObject>>> latestOfType_;
};

}  // namespace game
