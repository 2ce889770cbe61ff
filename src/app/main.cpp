// scrapcast: the game's entry point.
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Blocks of 128 KiB and more get mappings of their own, which go back to the system when freed.
  // glibc would otherwise raise that threshold after the first such block is freed, and the large
  // short-lived blocks of sound synthesis and shader builds would then stay resident in the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return app::RunGame(*parsed.options);
}
