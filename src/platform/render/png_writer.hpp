#pragma once
// Screenshots as PNG files through libpng: 8-bit RGB, compressed.
#include <cstdint>
#include <string>
#include <vector>

namespace gc {

// rgb holds width * height * 3 bytes, rows top to bottom. Empty when encoding fails.
std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height);
// Writes the file; false (and the error "PATH: cannot write the screenshot: WHY") when it
// cannot be written.
bool write_png_rgb(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

// Reads any PNG back as 8-bit RGB; false when it is not a readable PNG. Tests use it to check
// screenshots.
bool decode_png_rgb(const std::vector<uint8_t>& png, std::vector<uint8_t>& rgb, int& width, int& height);

}  // namespace gc
