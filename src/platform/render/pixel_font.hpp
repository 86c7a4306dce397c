#pragma once
// The built-in 3x5 pixel font, used when no system font is found. Lower case is drawn as
// upper case; characters it lacks are drawn as a small box.
#include <cstdint>

namespace gc {

inline constexpr int kPixelGlyphWidth = 3;
inline constexpr int kPixelGlyphHeight = 5;

// Row r (0 = top) of the glyph, bit 2 = left column.
uint8_t pixel_glyph_row(char c, int row);

}  // namespace gc
