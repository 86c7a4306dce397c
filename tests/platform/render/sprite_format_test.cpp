/*
 * Feeds small sprite and palette texts to the parsers and checks the resulting sheets, names,
 * colours and error messages. The library tests then go one level up: they load whole asset
 * folders, look sprites up by name and frame, and swap the asset roots under references already
 * handed out. The parser tests work on strings alone, while the library tests read the game's own
 * art, so renaming that art or resizing its crosshair can break them.
 */
#include "platform/render/sprite_format.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_library.hpp"

namespace gc {
namespace {

// Colours in memory are 0xAARRGGBB, so both keys are fully opaque.
const Palette kPalette{{'k', 0xFF000000u}, {'r', 0xFFFF0000u}};

TEST(SpriteFormatTest, ReadsFramesPivotAndScale) {
  const char* text =
      "# two frames\n"
      "ppu 8\n"
      "color g #00ff0080\n"
      "sprite walk\n"
      "pivot 0.5 0\n"
      "frame\n"
      "kr.\n"
      "gkk\n"
      "\n"
      "frame\n"
      "...\n"
      "rrr\n";
  // The sheet's name joins the file's name and the sprite's: "hero" and "walk" give "hero/walk".
  auto sheets = parse_sprite_file(text, "sprites/hero.sprite", "hero", kPalette);
  ASSERT_EQ(sheets.size(), 1u);
  const SpriteSheet& s = sheets[0];
  EXPECT_EQ(s.name, "hero/walk");
  EXPECT_EQ(s.frame_width, 3);
  EXPECT_EQ(s.frame_height, 2);
  EXPECT_EQ(s.frame_count, 2);
  EXPECT_FLOAT_EQ(s.pixels_per_unit, 8);
  EXPECT_FLOAT_EQ(s.pivot.y, 0);
  // The arguments are frame, column and row, with row 0 at the top.
  EXPECT_EQ(s.pixel(0, 0, 0), 0xFF000000u);
  EXPECT_EQ(s.pixel(0, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(s.pixel(0, 2, 0), 0u);  // '.' is transparent
  // Files write alpha last and memory holds it first: #00ff0080 becomes 0x8000FF00.
  EXPECT_EQ(s.pixel(0, 0, 1), 0x8000FF00u);
  EXPECT_EQ(s.pixel(1, 2, 1), 0xFFFF0000u);
}

// Without this rule the name would repeat itself as "ui/crosshair/crosshair".
TEST(SpriteFormatTest, ASpriteNamedLikeItsFileIsTheFile) {
  auto sheets =
      parse_sprite_file("sprite crosshair\nframe\nk\n", "sprites/ui/crosshair.sprite", "ui/crosshair", kPalette);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "ui/crosshair");
}

TEST(SpriteFormatTest, MalformedFilesNameFileLineAndReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The line reported is the one to blame. A row of the wrong width names that row, a frame of the
  // wrong size names its "frame" line, and a duplicate names the second definition.
  const Case cases[] = {
      {"sprite a\nframe\nkk\nk\n", "sprites/t.sprite:4: row is 1 wide, the frame's first row is 2"},
      {"sprite a\nframe\nkq\n", "sprites/t.sprite:3: unknown colour key 'q' in column 2"},
      {"frame\nkk\n", "sprites/t.sprite:1: \"frame\" before any \"sprite\""},
      {"sprite a\nframe\nkk\n\nframe\nkkk\n", "sprites/t.sprite:5: frame is 3x1, the sprite's first frame is 2x1"},
      {"sprite a\n", "sprites/t.sprite:1: sprite has no frame"},
      {"sprite a\nframe\nk\n\nsprite a\nframe\nk\n", "sprites/t.sprite:5: sprite \"a\" is defined twice"},
      {"ppu zero\n", "sprites/t.sprite:1: \"zero\" is not a number"},
      {"color z #12\n", "sprites/t.sprite:1: bad colour \"#12\""},
      {"draw a\n", "sprites/t.sprite:1: unknown directive \"draw\""},
      {"# nothing\n", "sprites/t.sprite:1: the file holds no sprite"},
  };
  for (const Case& c : cases) {
    try {
      parse_sprite_file(c.text, "sprites/t.sprite", "t", kPalette);
      // Reached only when the parser returned without throwing.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SpriteFormatTest, PaletteRejectsRedefinitionAndTransparentKey) {
  Palette p;
  parse_palette("a #112233\n# note\n\nb #445566ff\n", "sprites/p.palette", p);
  // Six digits mean full opacity, so #112233 gets the alpha 0xFF.
  EXPECT_EQ(p.at('a'), 0xFF112233u);
  // The palette still holds 'a' from the first call, so a redefinition is caught across calls, not
  // just within one text. The dot is refused because sprite rows use it for transparent pixels.
  EXPECT_THROW(parse_palette("a #000000\n", "sprites/p.palette", p), LoadError);
  EXPECT_THROW(parse_palette(". #000000\n", "sprites/p.palette", p), LoadError);
}

TEST(SpriteLibraryTest, GameArtLoadsAndUnknownNamesWarnOnce) {
  SpriteLibrary lib;
  lib.load({GATECRAWL_SOURCE_ASSETS});
  for (const char* name :
       {"tiles/floor", "tiles/wall", "tiles/door:1", "player/idle:1", "player/walk:3", "ui/crosshair",
        "ui/joystick/base", "ui/joystick/knob", "ui/bar:1", "ui/slot", "ui/button:1"})
    EXPECT_TRUE(lib.try_get(name)) << name;
  LogCapture log;
  // Asked for twice but reported once. The bad frame number counts as a name of its own and gets
  // its own message.
  EXPECT_FALSE(lib.get("player/fly"));
  EXPECT_FALSE(lib.get("player/fly"));
  EXPECT_FALSE(lib.get("player/idle:9"));  // frame out of range
  EXPECT_EQ(log.count("Sprite: player/fly not found"), 1);
  EXPECT_EQ(log.count("player/idle:9"), 1);
}

}  // namespace
}  // namespace gc

namespace gc {
namespace {

TEST(SpriteLibraryTest, AFixtureRootInFrontWinsAndOldRefsStayValid) {
  namespace fs = std::filesystem;
  fs::path fixture = fs::path(::testing::TempDir()) / "gatecrawl_sprite_fixture";
  // Clears what an earlier run may have left if it stopped before its own cleanup.
  fs::remove_all(fixture);
  fs::create_directories(fixture / "sprites" / "ui");
  std::ofstream(fixture / "sprites" / "ui" / "crosshair.sprite") << "sprite crosshair\nframe\nkk\n";
  World world;
  SpriteLibrary& lib = world.service<SpriteLibrary>();
  // The first load uses the default roots, so that a reference to the game's crosshair exists
  // before the fixture takes over.
  lib.ensure_loaded(world);
  SpriteRef before = lib.get("ui/crosshair");
  ASSERT_TRUE(before);
  // The width of the crosshair in the game's art; the fixture's is 2 wide, which tells the two
  // apart.
  EXPECT_EQ(before.width(), 11);
  world.assets().set_roots({fixture, AssetStore::default_root()});
  lib.ensure_loaded(world);
  SpriteRef after = lib.get("ui/crosshair");
  EXPECT_EQ(after.width(), 2) << "the fixture's sprite";
  // The sheet object stays the same and only its content changes, so a reference taken before the
  // reload remains usable. The revision going above 0 marks the change.
  EXPECT_EQ(after.sheet, before.sheet) << "replaced in place";
  EXPECT_GT(after.sheet->revision, 0);
  EXPECT_TRUE(lib.try_get("player/idle")) << "the game's sprites are still there";
  fs::remove_all(fixture);
}

}  // namespace
}  // namespace gc
