// The next smaller mipmap level of an RGBA8 image, made on the CPU.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The image at half its width and height (each at least 1), every texel the rounded mean of the
// 2 x 2 block it covers; on an odd side the last row or column joins the block before it, so no
// texel is dropped. `rgba` holds width x height texels of 4 bytes, row by row.
//
// A software GL driver makes mipmaps by drawing each level with a shader it must compile first,
// which cost a start tens of milliseconds; this does the same in well under one.
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
