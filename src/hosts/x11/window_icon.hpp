// The window's icon, drawn at build time from the program's icon pictures: for each size its
// width, its height and its pixels as 0xAARRGGBB, the layout of _NET_WM_ICON.
#pragma once

#include <cstddef>
#include <cstdint>

namespace novalik {

extern const std::uint32_t window_icon_values[];
extern const std::size_t window_icon_length;

}  // namespace novalik
