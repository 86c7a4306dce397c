// F11 in the game itself: each press flips full screen and the store keeps the last choice,
// so the next start opens the way the player left it.
#include <gtest/gtest.h>

#include <fstream>

#include "game_process.hpp"
#include "platform/store/player_options.hpp"
#include "platform/store/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

TEST(FullscreenKeyTest, F11IsRememberedForTheNextStart) {
  struct Case {
    const char* what;
    int presses;
    bool stored_before;
    bool fullscreen_after;
  };
  const Case cases[] = {
      {"one press: full screen next time", 1, false, true},
      {"two presses: windowed again", 2, false, false},
      {"no press: the stored choice stands", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = game_process::fresh_folder("fullscreen_key");
    gc::SettingsStore before;
    before.open_in(folder / "data");
    // Headless the display starts windowed whatever is stored, so the cases with presses
    // start from a windowed store, as a window would.
    if (c.stored_before) before.set_int("fullscreen", 1);
    before.close();
    std::string script;
    for (int i = 0; i < c.presses; ++i) {
      const std::string frame = std::to_string(10 + 10 * i);
      script += frame + " key down F11\n" + frame + " key up F11\n";
    }
    std::ofstream(folder / "f11.txt") << script;
    game_process::Result r =
        game_process::run(folder, {.args = {"--headless", "--data-dir", (folder / "data").string(), "--frames", "40",
                                            "--input", (folder / "f11.txt").string()},
                                   .env = {}});
    ASSERT_EQ(r.exit_code, 0) << r.error_text;
    gc::SettingsStore after;
    after.open_in(folder / "data");
    EXPECT_EQ(gc::PlayerOptions::read(after).fullscreen, c.fullscreen_after);
  }
}

}  // namespace
