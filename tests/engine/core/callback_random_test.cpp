// Multicast callbacks and the shared random generator.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/callback.h"
#include "engine/core/random.h"

namespace engine {
namespace {

// These tests cover who is called when a Callback fires, and what the seeded Random returns.
// Listener adds 1 in one handler and 100 in the other, so the single sum tells which of them ran.
// The generator is shared state, so each Random test seeds it before drawing.
struct Listener {
  int calls = 0;
  void OnEvent() { ++calls; }
  void OnOther() { calls += 100; }
};

TEST(Callback, AddRemoveByTargetAndFire) {
  Callback<> event;
  Listener a, b;
  EXPECT_FALSE(event.HasSubscribers());
  event.Add(&a, &Listener::OnEvent);
  event.Add(&a, &Listener::OnOther);
  event.Add(&b, &Listener::OnEvent);
  // Removal matches target and method together: a keeps OnOther, hence 100, and b keeps its own
  // OnEvent.
  event.Remove(&a, &Listener::OnEvent);
  event.Fire();
  EXPECT_EQ(a.calls, 100);
  EXPECT_EQ(b.calls, 1);
  event.Remove(&a, &Listener::OnOther);
  event.Remove(&b, &Listener::OnEvent);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(Callback, SubscriberRemovedWhileFiringStillRunsThisTime) {
  Callback<> event;
  Listener listener;
  // This handler runs first and removes the one after it, which must still run in the same firing.
  // In the second firing it removes a handler already gone, which must do no harm.
  event.Add(&listener, [&] { event.Remove(&listener, &Listener::OnEvent); });
  event.Add(&listener, &Listener::OnEvent);
  event.Fire();
  EXPECT_EQ(listener.calls, 1);
  event.Fire();
  EXPECT_EQ(listener.calls, 1);
}

TEST(Random, RangeIsHalfOpenAndCoversEveryValue) {
  Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int value = Random::Range(20, 25);
    ASSERT_GE(value, 20);
    ASSERT_LT(value, 25);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty range gives back its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST(Random, SameSeedGivesTheSameSequenceAndIdentifiers) {
  Random::Seed(7);
  const int first = Random::Range(0, 1000000);
  const Guid id = Random::NewGuid();
  Random::Seed(7);
  EXPECT_EQ(Random::Range(0, 1000000), first);
  // Numbers and identifiers must be drawn in the same order after reseeding for the sequence to
  // repeat.
  EXPECT_EQ(Random::NewGuid(), id);
  EXPECT_NE(Random::NewGuid(), id);
  EXPECT_EQ(id.ToString().size(), 32u);
}

}  // namespace
}  // namespace engine
