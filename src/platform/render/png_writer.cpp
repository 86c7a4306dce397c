#include "platform/render/png_writer.hpp"

#include <array>
#include <cstring>
#include <fstream>

#include "platform/core/log.hpp"

namespace gc {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kStoredBlockMax = 65535;

const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t get_u32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void put_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, crc32_of(out.data() + start, out.size() - start));
}

// The image rows, each behind its filter byte 0, as a zlib stream of stored blocks.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01};
  size_t pos = 0;
  do {
    size_t len = std::min(kStoredBlockMax, raw.size() - pos);
    bool last = pos + len == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
    pos += len;
  } while (pos < raw.size());
  put_u32(z, adler32_of(raw.data(), raw.size()));
  return z;
}

}  // namespace

uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = crc_table()[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

uint32_t adler32_of(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

std::vector<uint8_t> encode_png_rgb(const std::vector<uint8_t>& rgb, int width, int height) {
  std::vector<uint8_t> out(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, deflate, no filter, no interlace
  put_chunk(out, "IHDR", header);
  size_t row_bytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((row_bytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + y * row_bytes, rgb.begin() + (y + 1) * row_bytes);
  }
  put_chunk(out, "IDAT", zlib_stored(raw));
  put_chunk(out, "IEND", {});
  return out;
}

bool write_png_rgb(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  std::vector<uint8_t> png = encode_png_rgb(rgb, width, height);
  std::ofstream out(path, std::ios::binary);
  if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    log_warning("cannot write the screenshot to " + path);
    return false;
  }
  return true;
}

bool decode_png_rgb(const std::vector<uint8_t>& png, std::vector<uint8_t>& rgb, int& width, int& height) {
  if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return false;
  std::vector<uint8_t> zdata;
  size_t pos = 8;
  width = height = 0;
  while (pos + 12 <= png.size()) {
    uint32_t len = get_u32(&png[pos]);
    if (pos + 12 + len > png.size()) return false;
    std::string type(png.begin() + pos + 4, png.begin() + pos + 8);
    const uint8_t* data = &png[pos + 8];
    if (crc32_of(&png[pos + 4], len + 4) != get_u32(data + len)) return false;
    if (type == "IHDR") {
      if (len != 13 || data[8] != 8 || data[9] != 2) return false;
      width = static_cast<int>(get_u32(data));
      height = static_cast<int>(get_u32(data + 4));
    } else if (type == "IDAT") {
      zdata.insert(zdata.end(), data, data + len);
    }
    pos += 12 + len;
  }
  if (width <= 0 || height <= 0 || zdata.size() < 6) return false;
  std::vector<uint8_t> raw;
  size_t z = 2;
  for (bool last = false; !last;) {
    if (z + 5 > zdata.size() || (zdata[z] & 0x06) != 0) return false;  // stored blocks only
    last = zdata[z] & 1;
    size_t len = zdata[z + 1] | zdata[z + 2] << 8;
    z += 5;
    if (z + len > zdata.size()) return false;
    raw.insert(raw.end(), zdata.begin() + z, zdata.begin() + z + len);
    z += len;
  }
  size_t row_bytes = static_cast<size_t>(width) * 3;
  if (raw.size() != (row_bytes + 1) * height) return false;
  if (z + 4 > zdata.size() || get_u32(&zdata[z]) != adler32_of(raw.data(), raw.size())) return false;
  rgb.clear();
  for (int y = 0; y < height; ++y) {
    if (raw[y * (row_bytes + 1)] != 0) return false;
    rgb.insert(rgb.end(), raw.begin() + y * (row_bytes + 1) + 1, raw.begin() + (y + 1) * (row_bytes + 1));
  }
  return true;
}

}  // namespace gc
