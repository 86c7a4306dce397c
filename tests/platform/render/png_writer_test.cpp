/*
 * Encodes generated pictures to PNG and decodes them again, expecting identical bytes, and checks
 * that truncated or inconsistent input is refused with an empty result or false.
 */
#include "platform/render/png_writer.hpp"

#include <gtest/gtest.h>

namespace gc {
namespace {

TEST(PngWriterTest, RoundTripsImagesAndCompressesThem) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{384, 216}}) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Each value fills 300 bytes, or 100 pixels, before it changes: 11, then 48, then 85, wrapping
    // at 256. That gives long runs to compress yet makes misplaced rows visible.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>((i / 300) * 37 + 11);
    std::vector<uint8_t> png = encode_png_rgb(rgb, w, h);
    ASSERT_FALSE(png.empty()) << w << "x" << h;
    std::vector<uint8_t> back;
    int bw = 0, bh = 0;
    ASSERT_TRUE(decode_png_rgb(png, back, bw, bh)) << w << "x" << h;
    EXPECT_EQ(bw, w);
    EXPECT_EQ(bh, h);
    EXPECT_EQ(back, rgb);
    if (w == 384) {
      // The raw screen is 384 * 216 * 3 = 248832 bytes, so the file must stay below 24883.
      EXPECT_LT(png.size(), rgb.size() / 10) << "a screen of flat colour compresses well";
    }
    png.resize(png.size() / 2);  // a cut-off file is refused
    EXPECT_FALSE(decode_png_rgb(png, back, bw, bh));
  }
}

TEST(PngWriterTest, RefusesPicturesThatDoNotAddUp) {
  EXPECT_TRUE(encode_png_rgb({}, 0, 0).empty());
  EXPECT_TRUE(encode_png_rgb(std::vector<uint8_t>(5), 2, 1).empty()) << "two pixels need six bytes";
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  EXPECT_FALSE(decode_png_rgb({'n', 'o', 't'}, rgb, w, h));
}

}  // namespace
}  // namespace gc
