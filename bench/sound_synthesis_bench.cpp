// Time to synthesise the game's clips: the whole library at launch, and each tune on its own.
#include <benchmark/benchmark.h>

#include "content/synth/impact_sounds.h"
#include "content/synth/interface_sounds.h"
#include "content/synth/machine_sounds.h"
#include "content/synth/main_melody.h"
#include "content/synth/sound_library.h"

namespace {

// What launch pays: every clip, built side by side.
void BM_SynthesizeLibrary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::SoundLibrary::Synthesize());
}
BENCHMARK(BM_SynthesizeLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthMainMelody(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::SynthMainMelody(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SynthMainMelody)->DenseRange(0, content::kMainMelodyCount - 1)->Unit(benchmark::kMillisecond);

// Every sound effect one after the other on one thread.
void BM_SynthEffectsInSequence(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(content::SynthConveyorHum());
    for (int variant = 0; variant < content::kClinkCount; ++variant)
      benchmark::DoNotOptimize(content::SynthClink(variant));
    benchmark::DoNotOptimize(content::SynthButton());
    benchmark::DoNotOptimize(content::SynthFireCrackle());
    benchmark::DoNotOptimize(content::SynthMeltBubbling());
    benchmark::DoNotOptimize(content::SynthPouringStream());
    benchmark::DoNotOptimize(content::SynthMouldCrash());
    benchmark::DoNotOptimize(content::SynthFanfare());
  }
}
BENCHMARK(BM_SynthEffectsInSequence)->Unit(benchmark::kMillisecond);

}  // namespace
