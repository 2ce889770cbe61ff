// scrapcast: the game's entry point.
#include <cstdio>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return app::RunGame(*parsed.options);
}
