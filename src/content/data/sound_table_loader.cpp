// Reading and validating the sound table; every problem becomes one file:line:field message.
#include "content/data/sound_table_loader.h"

#include <fmt/format.h>

#include <map>
#include <string_view>

#include <toml++/toml.h>

#include "content/data/toml_field_reader.h"

namespace content {
namespace {

// A sound picks one of its clips at random each time; more than this is a mistake, not variety.
constexpr std::size_t kMaxClipsPerSound = 16;

// Looks the key up in the table directly, so the reader does not record it as read. That is why
// LoadSoundTable checks the root's keys by hand instead of calling RejectUnknownKeys. On an error
// `out` keeps its value.
void ReadSwitch(TomlFieldReader& reader, const toml::table& table, std::string_view key, bool& out) {
  const toml::node* node = table.get(key);
  if (node == nullptr) {
    reader.Error(key, "missing; add it as true or false");
  } else if (const auto* value = node->as_boolean()) {
    out = value->get();
  } else {
    reader.Error(key, fmt::format("expected true or false, found {}", TomlTypeName(*node)));
  }
}

std::string ClipNames(const SoundLibrary& library) {
  std::string names;
  for (const ClipPointer& clip : library.clips()) names += (names.empty() ? "" : ", ") + clip->name();
  return names;
}

std::string TypeNames() {
  std::string names;
  for (const game::SoundType type : game::kAllSoundTypes)
    names += (names.empty() ? "" : ", ") + game::SoundTypeName(type);
  return names;
}

// Bad entries are reported and skipped, so one pass finds every wrong clip while the good ones
// keep their order. An empty array is accepted and adds no clips. Entry numbers in messages count
// from 1.
void ReadClips(TomlFieldReader& reader, const SoundLibrary& library, game::SomeSound& sound) {
  const toml::array* clips = reader.ReadArray("audioClip", kMaxClipsPerSound, "clips of one sound");
  if (clips == nullptr) return;
  for (std::size_t i = 0; i < clips->size(); ++i) {
    const toml::node& node = *clips->get(i);
    const auto* name = node.as_string();
    if (name == nullptr) {
      reader.Error("audioClip",
                   fmt::format("entry {} must be a clip name in quotes, found {}", i + 1, TomlTypeName(node)));
      continue;
    }
    ClipPointer clip = library.Find(name->get());
    if (clip == nullptr) {
      reader.Error("audioClip",
                   fmt::format("no clip is named '{}'; the clips are {}", name->get(), ClipNames(library)));
      continue;
    }
    sound.audioClip.push_back(std::move(clip));
  }
}

}  // namespace

// Every reader below appends to result.errors, and that list alone decides success: the table is
// filled even from faulty entries and handed over only if the list is still empty at the end.
SoundTableLoadResult LoadSoundTable(const DataSource& source, const SoundLibrary& library) {
  SoundTableLoadResult result;
  const std::string fileName = source.NameOf(kSoundsFileName);
  const std::optional<toml::table> root = ParseTomlFile(source, kSoundsFileName, result.errors);
  if (!root) return result;

  game::SoundEvent table;
  TomlFieldReader reader(fileName, *root, "", result.errors);
  ReadSwitch(reader, *root, "playMusic", table.playMusic);
  ReadSwitch(reader, *root, "playSound", table.playSound);
  // Uses the line of the key itself. A new root field has to be added to this list of names, or
  // files that set it are rejected.
  for (const auto& [key, node] : *root) {
    const std::string_view name = key.str();
    if (name != "playMusic" && name != "playSound" && name != "someSounds") {
      result.errors.push_back(FieldError(fileName, static_cast<int>(key.source().begin.line), name,
                                         "unknown field; check its spelling or remove it"));
    }
  }

  std::map<game::SoundType, int> firstLine;
  if (const toml::array* entries = reader.ReadArray("someSounds", game::kAllSoundTypes.size(), "one per sound type")) {
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const std::string path = fmt::format("someSounds[{}]", i);
      const toml::table* entry = entries->get(i)->as_table();
      if (entry == nullptr) {
        reader.Error("someSounds", fmt::format("entry {} must be a [[someSounds]] table", i + 1));
        continue;
      }
      // A reader per entry, with a path such as "someSounds[2]" for the third one, so a message
      // names "someSounds[2].soundVolume". The index in the path counts from 0.
      TomlFieldReader fields(fileName, *entry, path, result.errors);
      game::SomeSound sound;
      std::string typeName;
      if (fields.ReadString("soundType", typeName)) {
        if (const auto type = game::ParseSoundType(typeName)) {
          sound.soundType = *type;
          const auto [first, inserted] = firstLine.emplace(*type, fields.LineOf("soundType"));
          if (!inserted) {
            fields.Error("soundType", fmt::format("'{}' already has an entry at line {}, and only the first entry of a "
                                                  "type is ever played; merge the two",
                                                  typeName, first->second));
          }
        } else {
          fields.Error("soundType", fmt::format("unknown sound type '{}'; the types are {}", typeName, TypeNames()));
        }
      }
      // The range is tested only after a successful read, so a missing or mistyped volume yields
      // one message, not two. Both 0 and 1 are allowed.
      if (fields.ReadFloat("soundVolume", sound.soundVolume) &&
          !(sound.soundVolume >= 0.0f && sound.soundVolume <= 1.0f))
        fields.Error("soundVolume", fmt::format("must be a volume from 0 to 1, found {}", sound.soundVolume));
      ReadClips(fields, library, sound);
      // Must follow all reads of this entry, ReadClips included: a key not yet asked for at this
      // point would be reported as unknown.
      fields.RejectUnknownKeys();
      table.someSounds.push_back(std::move(sound));
    }
  }
  if (result.errors.empty()) result.soundEvent = std::move(table);
  return result;
}

}  // namespace content
