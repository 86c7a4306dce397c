// The gallery scene drawn headless: known pixels of every kind of renderer and widget.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../support/temp_folder.hpp"
#include "platform/render/png_writer.hpp"
#include "render_fixture.hpp"

namespace gc::testing {
namespace {

// Palette colours of assets/sprites/dungeon.palette.
constexpr uint32_t kFloor = 0x5e4a3a, kFloorLight = 0x7d6450, kGold = 0xf4cf57, kSkin = 0xf0c8a0, kRobe = 0x2f4f8a,
                   kTrough = 0x2a2333, kRed = 0x8f2f37, kStoneLight = 0x575068;

// One expected pixel of the gallery picture. The colour is packed as 0xRRGGBB and unpacked by
// hex() at comparison time.
struct Probe {
  const char* what;
  int x, y;  // logical pixels
  uint32_t colour;
};

// The camera shows 16 px per unit around (0, 0): world (x, y) -> screen (192 + 16x, 108 - 16y).
const Probe kProbes[] = {
    {"floor tile corner", 80, 140, kFloor},
    {"floor tile speck", 81, 141, kFloorLight},
    {"door handle", 198, 35, kGold},
    {"player face", 125, 88, kSkin},
    {"mirrored player: face side swapped", 162, 88, kSkin},
    {"mirrored player: robe side swapped", 157, 88, kRobe},
    {"white-flash material", 157, 128, 0xffffff},
    {"health bar, filled part", 24, 22, kRed},
    {"health bar, past the 60 % fill", 54, 22, kTrough},
    {"button face", 304, 182, kStoneLight},
    {"footprint quad of a batch", 96, 60, 0x5a3b2e},
    {"dirt quad at its third frame", 116, 60, 0x5e4a3a},
};

// Takes the pixel source as a function, so that one table checks both the frame kept in memory and
// the screenshot read back from disk. A mismatch does not stop the loop, so a single run reports
// each wrong probe by its label.
void expect_probes(const std::function<Rgb(int, int)>& pixel) {
  for (const Probe& p : kProbes) EXPECT_EQ(pixel(p.x, p.y), hex(p.colour)) << p.what;
}

class GalleryTest : public RenderFixture {};

TEST_F(GalleryTest, EveryKindShowsAtItsPlace) {
  world.load_scene_now("gallery");
  world.step_frame();
  expect_probes([&](int x, int y) { return pixel(x, y); });
  // The title label is drawn: some pixel of its line is bright.
  int bright = 0;
  // Counts bright pixels in a box of 146 by 12 instead of probing one place, so the check does not
  // depend on where the glyphs fall.
  for (int x = 4; x < 150; ++x)
    for (int y = 4; y < 16; ++y)
      if (pixel(x, y).r > 180 && pixel(x, y).g > 180) ++bright;
  EXPECT_GT(bright, 30);
  // The see-through red vision cone reddens the floor under it: world (-5.4, -1.4).
  Rgb under_cone = pixel(105, 131);
  // Plain floor is already slightly red: kFloor has 0x5e - 0x4a = 20 more red than green and
  // kFloorLight 0x7d - 0x64 = 25. Both stay under the 30 allowed beside the cone, and only an
  // added red tint reaches 45.
  EXPECT_GT(under_cone.r - under_cone.g, 45) << under_cone;
  Rgb beside_cone = pixel(105, 100);
  EXPECT_LT(beside_cone.r - beside_cone.g, 30) << beside_cone;
}

TEST(GalleryScreenshotTest, CommandLineScreenshotShowsTheSamePicture) {
  test_support::TempFolder data("gatecrawl_gallery_shot");
  std::string path = (data / "gallery_shot.png").string();
  // The variable in front of the command applies to that one process. Nothing is put between the
  // binary and data_dir_arg(), so that string must bring its own leading space.
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy ") + GATECRAWL_BINARY + data.data_dir_arg() +
                    " --headless --scene gallery --frames 3 --screenshot " + path + " 2>/dev/null";
  // An assertion, because without a successful run there is no picture to decode.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep C++ from reading this line as a function
  // declaration.
  std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(decode_png_rgb(png, rgb, w, h));
  EXPECT_EQ(w, 384);
  EXPECT_EQ(h, 216);
  expect_probes([&](int x, int y) {
    // Rows are stored top to bottom with three bytes per pixel: (198, 35) starts at byte (35 * 384
    // + 198) * 3 = 40914.
    size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  });
}

}  // namespace
}  // namespace gc::testing

namespace gc::testing {
namespace {

// A broken sprite file stops the program before the first frame: one line, exit code 2.
TEST(SpriteLoadFailureTest, NamesFileLineAndReasonAndExitsWithTwo) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(::testing::TempDir()) / "gatecrawl_bad_sprites";
  fs::remove_all(root);
  fs::create_directories(root / "sprites");
  fs::create_directories(root / "scenes");
  std::ofstream(root / "sprites" / "bad.sprite") << "sprite oops\nframe\n..\n.\n";
  // A well-formed empty scene leaves the sprite as the only malformed asset under this root.
  std::ofstream(root / "scenes" / "Boot.json") << "{\"objects\": []}\n";
  fs::path err = root / "stderr.txt";
  std::string cmd = "GATECRAWL_ASSETS=" + root.string() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                    GATECRAWL_BINARY + " --headless --frames 1 --data-dir " + (root / "data").string() + " 2>" +
                    err.string();
  // On POSIX this is a wait status, not the exit code itself, so it has to be taken apart with the
  // macros below.
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("sprites/bad.sprite:4: row is 1 wide, the frame's first row is 2"), std::string::npos) << all;
  // The checks above are all EXPECTs, so the folder is removed even when one of them fails.
  fs::remove_all(root);
}

}  // namespace
}  // namespace gc::testing
