// Fuzz target: the data-file readers on texts from memory, then the levels of data that loads.
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "content/data/built_in_data.h"
#include "content/data/data_source.h"
#include "content/data/game_data_loader.h"
#include "content/data/level_preview.h"
#include "content/data/sound_table_loader.h"
#include "content/synth/sound_library.h"
#include "fuzz_targets.h"

namespace fuzz {
namespace {

using Files = std::map<std::string, std::string, std::less<>>;

// Overlays the built-in data files with texts cut from the input, then runs the game data and
// sound table loaders on the result. Both loaders must return either a value or errors. Game data
// that loads goes on to level generation, which has to cope with whatever the loader accepted.
constexpr std::string_view kFileMarker = "#file ";

Files BuiltInFiles() {
  Files files;
  for (const char* name :
       {content::kLevelsFileName, content::kItemsFileName, content::kMetalColorsFileName, content::kSoundsFileName}) {
    files.emplace(name, std::string(content::BuiltInDataFile(name).value_or("")));
  }
  return files;
}

// The built-in files, with those the input names replaced by its texts.
Files FilesOf(std::string_view input) {
  Files files = BuiltInFiles();
  // Points into the map; std::map keeps its elements in place, so adding further files does not
  // invalidate it.
  std::string* current = nullptr;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    // The line keeps its newline so that file texts are rebuilt byte for byte; a last line without
    // one takes the rest of the input.
    const std::string_view line = input.substr(0, end == std::string_view::npos ? input.size() : end + 1);
    input.remove_prefix(line.size());
    if (line.starts_with(kFileMarker)) {
      std::string_view name = line.substr(kFileMarker.size());
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.remove_suffix(1);
      // An unknown name creates a new entry, and a name given twice starts again from empty text.
      current = &files[std::string(name)];
      current->clear();
    } else if (current != nullptr) {
      // Lines before the first marker belong to no file and are dropped.
      current->append(line);
    }
  }
  return files;
}

const content::SoundLibrary& Sounds() {
  // Built on the first call and shared afterwards, so PrepareTargets can pay the cost before
  // inputs run.
  static const content::SoundLibrary library = content::SoundLibrary::Synthesize();
  return library;
}

}  // namespace

void PrepareTargets() { Sounds(); }

int DataFilesOneInput(const std::uint8_t* data, std::size_t size) {
  const content::DataSource source =
      content::DataSource::Texts(FilesOf({reinterpret_cast<const char*>(data), size}), "fuzzed");
  const content::GameDataLoadResult loaded = content::LoadGameData(source);
  // The two sides are equal when data comes with errors or when both are missing, the two outcomes
  // ruled out here.
  if (loaded.data.has_value() == !loaded.errors.empty()) Fail("data loaded with errors, or failed without one");
  const content::SoundTableLoadResult sounds = content::LoadSoundTable(source, Sounds());
  if (sounds.soundEvent.has_value() == !sounds.errors.empty())
    Fail("sound table loaded with errors, or failed without one");
  if (!loaded.data) return 0;
  // Whatever passes the checks must make levels, early ones and one far along the difficulty steps.
  std::ostringstream levels;
  content::WriteLevelPreview(levels, *loaded.data, {1, 3});
  content::WriteLevelPreview(levels, *loaded.data, {5000, 5000});
  if (levels.str().empty()) Fail("data that loaded made no level");
  return 0;
}

}  // namespace fuzz
