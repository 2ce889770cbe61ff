// The command line, on CLI11 (kept in this one file: it is slow to compile).
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <map>

namespace app {

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  CLI::App cli{"Scrapcast: throw scrap into the basket, melt it, cast it, break the mould, win the statuette.",
               "scrapcast"};
  cli.set_version_flag("--version", std::string("scrapcast ") + SCRAPCAST_VERSION);
  cli.add_flag("--headless", options.headless, "Run without window or sound device, one frame per physics step");
  std::uint64_t seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the shared random generator (default: unseeded)")
                         ->check(CLI::NonNegativeNumber);
  double timeLimit = 0;
  auto* timeOption = cli.add_option("--time-limit", timeLimit, "Stop after this many seconds of game time")
                         ->check(CLI::PositiveNumber);
  int levels = 0;
  auto* levelsOption =
      cli.add_option("--levels", levels, "Stop after this many finished levels")->check(CLI::PositiveNumber);
  cli.add_option("--trace", options.tracePath, "Write the trace as JSON Lines to FILE (- for standard output)")
      ->type_name("FILE|-");
  options.dataDir = SCRAPCAST_DATA_DIR;
  cli.add_option("--data", options.dataDir, "Folder of the data files")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  const std::map<std::string, AudioMode> audioModes{
      {"device", AudioMode::Device}, {"simulated", AudioMode::Simulated}, {"off", AudioMode::Off}};
  cli.add_option("--audio", options.audio,
                 "Sound output: device (the sound card), simulated (game time, no sound), off; "
                 "default: device in a window, simulated with --headless")
      ->transform(CLI::CheckedTransformer(audioModes, CLI::ignore_case).description(""))
      ->type_name("device|simulated|off");
  cli.add_option("--generate-levels", options.generateLevels,
                 "Print the generated levels A to B as JSON Lines and exit")
      ->type_name("A-B");
  cli.add_option("--screenshot", options.screenshotPath, "Write the last frame of a windowed run as PNG to FILE")
      ->type_name("FILE");
  cli.add_option("--export-sounds", options.exportSoundsDir, "Write every synthesised sound as WAV into DIR and exit")
      ->type_name("DIR");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::CallForVersion&) {
    return {std::nullopt, 0, cli.version() + "\n"};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, 2, std::string("scrapcast: ") + error.what() + "\n\n" + cli.help()};
  }
  if (seedOption->count()) options.seed = seed;
  if (timeOption->count()) options.timeLimitSeconds = timeLimit;
  if (levelsOption->count()) options.levels = levels;
  return {options, 0, {}};
}

}  // namespace app
