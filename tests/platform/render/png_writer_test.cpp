#include "platform/render/png_writer.hpp"

#include <gtest/gtest.h>

namespace gc {
namespace {

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
  const std::string text = "123456789";
  auto* data = reinterpret_cast<const uint8_t*>(text.data());
  EXPECT_EQ(crc32_of(data, text.size()), 0xCBF43926u);
  EXPECT_EQ(adler32_of(data, text.size()), 0x091E01DEu);
}

TEST(PngWriterTest, RoundTripsImagesAcrossStoredBlocks) {
  // 200 x 120 RGB needs more than one 64 KiB stored block.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 120}}) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint8_t> png = encode_png_rgb(rgb, w, h);
    std::vector<uint8_t> back;
    int bw = 0, bh = 0;
    ASSERT_TRUE(decode_png_rgb(png, back, bw, bh)) << w << "x" << h;
    EXPECT_EQ(bw, w);
    EXPECT_EQ(bh, h);
    EXPECT_EQ(back, rgb);
    png[png.size() / 2] ^= 0x40;  // a damaged byte fails a checksum
    EXPECT_FALSE(decode_png_rgb(png, back, bw, bh));
  }
}

}  // namespace
}  // namespace gc
