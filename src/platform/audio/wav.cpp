/*
 * Writes float samples as a mono 16-bit PCM WAV file: a 44-byte header, then the samples.
 */
#include "platform/audio/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace gc {
namespace {
// Puts the low byte first, as WAV requires, whatever the byte order of the machine.
void put_u32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}
}  // namespace

bool write_wav(const std::filesystem::path& path, const std::vector<float>& samples, int sample_rate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // This size leaves out the file's first 8 bytes, so the header counts as 36.
  put_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, static_cast<uint32_t>(sample_rate));
  put_u32(out, static_cast<uint32_t>(sample_rate * 2));
  put_u16(out, 2);
  put_u16(out, 16);
  out.write("data", 4);
  put_u32(out, data_bytes);
  for (float s : samples) {
    // Clamped first, since a mix may pass 1 and would not fit 16 bits; 0.5 becomes 16384.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return static_cast<bool>(out);
}

}  // namespace gc
