// Sounds of the machines: the conveyor, the furnace fire, the melt and the pour.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstddef>

namespace content {

// Looping: the belt's motor hum with rollers knocking ("conveyor_hum").
engine::AudioClip SynthConveyorHum();
std::size_t ConveyorHumSampleCount();
// The furnace catching and roaring with crackles, for as long as the melt control is held ("fire_crackle").
engine::AudioClip SynthFireCrackle();
std::size_t FireCrackleSampleCount();
// Looping: molten metal bubbling in the basket ("melt_bubbling").
engine::AudioClip SynthMeltBubbling();
std::size_t MeltBubblingSampleCount();
// Molten metal streaming from the bucket into the mould ("pouring_stream").
engine::AudioClip SynthPouringStream();
std::size_t PouringStreamSampleCount();

}  // namespace content
