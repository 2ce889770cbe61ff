// How much of the look the renderer draws, chosen by the player or picked from the GL renderer.
#pragma once

namespace engine {

// Light suits a renderer that shades on the CPU: the scene at half the screen's size, lit at the
// vertices of its meshes (one shadow look-up per pixel), scaled up plainly, and a coarser shadow
// map. Automatic picks Light for a software renderer and Full for everything else.
enum class RenderQuality { Automatic, Full, Light };

}  // namespace engine
