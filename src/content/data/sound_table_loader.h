// Loads the sound table (sounds.toml) into a SoundEvent, naming synthesised clips by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/data/data_source.h"
#include "content/synth/sound_library.h"
#include "game/audio/sound_event.h"

namespace content {

inline constexpr const char* kSoundsFileName = "sounds.toml";

struct SoundTableLoadResult {
  std::optional<game::SoundEvent> soundEvent;  // set only when the file loaded without a problem
  std::vector<std::string> errors;             // one line per problem, "<file>:<line>: field '<name>': ..."
};

// Reads sounds.toml of `source` and reports every problem found; clip names must name clips of
// `library`. Never throws.
SoundTableLoadResult LoadSoundTable(const DataSource& source, const SoundLibrary& library);

}  // namespace content
