// RunGame: seeding, the data folder, the one-shot commands, the trace, then one GameRun.
#include "app/game_app.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/game_run.h"
#include "app/replay_trace.h"
#include "app/trace_writer.h"
#include "content/data/game_data_loader.h"
#include "content/data/level_preview.h"
#include "content/data/sound_table_loader.h"
#include "content/synth/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace app {
namespace {

// The --data folder, or the files built into the program when none is given.
content::DataSource DataSourceOf(const Options& options) {
  return options.dataDir.empty() ? content::DataSource::BuiltIn() : content::DataSource::Folder(options.dataDir);
}

// Loads and checks the data files; prints every problem and gives none when there is one.
std::optional<content::GameData> LoadData(const content::DataSource& source) {
  content::GameDataLoadResult loaded = content::LoadGameData(source);
  for (const std::string& error : loaded.errors) std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
  if (!loaded.data)
    std::fprintf(stderr, "scrapcast: fix the data files in %s and start again\n", source.Location().c_str());
  return std::move(loaded.data);
}

std::optional<game::SoundEvent> LoadSounds(const content::DataSource& source, const content::SoundLibrary& sounds) {
  content::SoundTableLoadResult loaded = content::LoadSoundTable(source, sounds);
  for (const std::string& error : loaded.errors) std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
  if (!loaded.soundEvent)
    std::fprintf(stderr, "scrapcast: fix the sound table in %s and start again\n", source.Location().c_str());
  return std::move(loaded.soundEvent);
}

int PrintLevels(const Options& options, const content::GameData& data) {
  const content::LevelRangeParse parsed = content::ParseLevelRange(options.generateLevels);
  if (!parsed.range) {
    std::fprintf(stderr, "scrapcast: --generate-levels %s: %s\n", options.generateLevels.c_str(), parsed.error.c_str());
    return 2;
  }
  errno = 0;
  content::WriteLevelPreview(std::cout, data, *parsed.range);
  if (std::cout.flush()) return 0;
  std::fprintf(stderr, "scrapcast: cannot write the generated levels to standard output: %s\n",
               errno != 0 ? std::strerror(errno) : "the stream failed");
  return 1;
}

int ExportSounds(const std::string& directory) {
  const content::ExportResult result = content::ExportSounds(directory);
  for (const auto& path : result.written) std::printf("%s\n", path.c_str());
  if (!result.ok()) {
    std::fprintf(stderr, "scrapcast: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

// A seed drawn for an unseeded run, so that its trace can name it and the run can be replayed.
std::uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int RunGame(const Options& given) {
  std::unique_ptr<ReplayTrace> replay;
  if (!given.replayPath.empty()) {
    std::string error;
    std::optional<ReplayTrace> read = ReplayTrace::Read(given.replayPath, error);
    if (!read) {
      std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
      return 2;
    }
    if (read->header().version != SCRAPCAST_VERSION)
      std::fprintf(stderr, "scrapcast: the trace was recorded by scrapcast %s and this is %s; the replay may differ\n",
                   read->header().version.c_str(), SCRAPCAST_VERSION);
    replay = std::make_unique<ReplayTrace>(std::move(*read));
  }
  Options options = replay ? replay->ReplayOptions(given) : given;
  if (!options.seed) options.seed = EntropySeed();
  engine::Random::Seed(*options.seed);

  if (!options.exportSoundsDir.empty()) return ExportSounds(options.exportSoundsDir);
  const content::DataSource source = DataSourceOf(options);
  if (const std::optional<std::string> problem = source.FolderProblem()) {
    std::fprintf(stderr, "scrapcast: %s\n", problem->c_str());
    return 2;
  }
  std::optional<content::GameData> data = LoadData(source);
  if (!data) return 2;
  if (!options.generateLevels.empty()) return PrintLevels(options, *data);
  // Only a sound device plays samples; headless and silent runs play clips by their lengths.
  const bool soundsHeard =
      options.audio == AudioMode::Device || (options.audio == AudioMode::Default && !options.headless);
  // Shared so that a web page's run, which outlives this call, can tell that the library has gone.
  const auto sounds = std::make_shared<content::SoundLibrary>(content::SoundLibrary::Synthesize(
      soundsHeard ? engine::AudioClip::Keep::Samples : engine::AudioClip::Keep::LengthOnly));
  std::optional<game::SoundEvent> soundTable = LoadSounds(source, *sounds);
  if (!soundTable) return 2;

  std::unique_ptr<TraceWriter> trace;
  if (!options.tracePath.empty()) {
    std::string error;
    trace = TraceWriter::Open(options.tracePath, error);
    if (!trace) {
      std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
      return 2;
    }
    // Standard output then carries the trace alone; log lines are in it as `log` events.
    if (trace->writesToStandardOutput()) engine::Log::SetConsoleEnabled(false);
  }

  int status = 1;
  std::string error;
  if (auto run = GameRun::Open(options, std::move(trace), std::move(*data), std::move(*soundTable), error,
                               std::move(replay))) {
    // The sounds not made yet are made once the game can be played: beside the window's start, the
    // synthesis slows it, and a sound played sooner is made on demand.
    run->AfterLaunch([library = std::weak_ptr(sounds)] {
      if (const auto held = library.lock()) held->SynthesizeInBackground();
    });
    status = run->Play();
    // A web page's frames outlive this call: its run stays for as long as the page is open.
    static std::unique_ptr<GameRun> pageRun;
    if (run->IsStillPlaying()) pageRun = std::move(run);
  } else {
    std::fprintf(stderr, "scrapcast: %s\n", error.c_str());
  }
  engine::Log::SetConsoleEnabled(true);
  return status;
}

}  // namespace app
