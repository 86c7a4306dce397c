#pragma once
// A small PNG encoder for screenshots: 8-bit RGB, no filtering, zlib stream made of stored
// (uncompressed) deflate blocks, with CRC-32 and Adler-32 computed here. No library needed.
#include <cstdint>
#include <string>
#include <vector>

namespace gc {

// rgb holds width * height * 3 bytes, rows top to bottom.
std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height);
// Writes the file; false (and a warning naming the path) when it cannot be written.
bool write_png_rgb(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

// Reads back what encode_png_rgb writes (stored blocks only); false for anything else.
// Tests use it to check screenshots.
bool decode_png_rgb(const std::vector<uint8_t>& png, std::vector<uint8_t>& rgb, int& width, int& height);

uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32_of(const uint8_t* data, size_t size);

}  // namespace gc
