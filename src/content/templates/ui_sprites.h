// The interface's icons, drawn by code: the rating star, the sound switch, the weight and the flame.
#pragma once

#include <memory>

namespace engine {
class RenderSystem;
class Texture2D;
}  // namespace engine

namespace content {

// Names that Image::sprite uses.
inline constexpr const char* kStarSprite = "star";
inline constexpr const char* kSoundOnSprite = "sound_on";
inline constexpr const char* kSoundOffSprite = "sound_off";
inline constexpr const char* kWeightSprite = "weight";
inline constexpr const char* kFlameSprite = "flame";
inline constexpr const char* kDiscSprite = "disc";

// A square icon of `name` (one of the names above; an unknown name gives a plain disc): white on a
// clear ground with smoothed edges, so the image's tint colours it.
std::shared_ptr<engine::Texture2D> BuildUiSprite(const char* name);

// Registers every icon above with the renderer.
void RegisterUiSprites(engine::RenderSystem& render);

}  // namespace content
