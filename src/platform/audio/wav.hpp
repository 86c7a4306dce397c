#pragma once
// Writes a mono clip as a 16-bit PCM WAV file (for listening to the synthesizer's work and
// checking it with ordinary audio tools).
#include <filesystem>
#include <vector>

namespace gc {

// False when the file cannot be written.
bool write_wav(const std::filesystem::path& path, const std::vector<float>& samples, int sample_rate);

}  // namespace gc
