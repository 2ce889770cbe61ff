// Warnings said once: per call site or per key, for the life of the LogOnce that keeps them.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/log_once.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Checks that a LogOnce passes a message on once per call site or once per key, and that the
// memory of what was said belongs to the LogOnce object. Looping over this helper repeats one and
// the same source line, which is what counts as a call site.
void WarnFromOneLine(LogOnce& once, const char* text) { once.Warning(text); }

TEST(LogOnce, SaysEachCallSiteOnce) {
  LogCapture log;
  LogOnce once;
  for (int i = 0; i < 3; ++i) WarnFromOneLine(once, "the same line");
  once.Warning("another line");
  EXPECT_EQ(log.Count("the same line"), 1);
  EXPECT_EQ(log.Count("another line"), 1);
}

TEST(LogOnce, SaysEachKeyOnceWhateverTheText) {
  LogCapture log;
  LogOnce once;
  EXPECT_TRUE(once.WarningFor("clip", "first"));
  // The key decides, not the text: "clip" has been said, so the new text is dropped.
  EXPECT_FALSE(once.WarningFor("clip", "second"));
  EXPECT_TRUE(once.InfoFor("other", "third"));
  EXPECT_TRUE(once.HasSaid("clip"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"first", "third"}));
}

TEST(LogOnce, AFreshWorldSaysItsWarningsAgain) {
  LogCapture log;
  for (int run = 0; run < 2; ++run) {
    // Built anew in each round, the world forgets its keys, so four calls give two lines.
    World world;
    for (int i = 0; i < 2; ++i) world.logOnce().WarningFor("key", "said once per world");
  }
  EXPECT_EQ(log.Count("said once per world"), 2);
}

}  // namespace
}  // namespace engine
