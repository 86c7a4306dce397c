#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  std::string scene;             // --scene NAME: the first scene to load ("" = default start)
  std::optional<uint64_t> seed;  // --seed N
  std::string data_dir;          // --data-dir DIR ("" = the user's data folder)
  bool headless = false;         // --headless: no window, no sound device, fixed 1/60 s frames
  int frames = -1;               // --frames N: stop after N frames (-1 = until quit)
  std::string input_script;      // --input FILE: frame-stamped input script to replay
  bool autoplay = false;         // --autoplay: the built-in player plays (keyboard and mouse)
  std::string record;            // --record FILE: the run's seed, version and input events, at exit
  std::string replay;            // --replay FILE: play a recording back (its header sets the run up)
  std::string screenshot;        // --screenshot FILE.png: written after the last frame
  std::string dump;              // --dump FILE.json: live scene graph at exit
  bool touch = false;            // --touch: on-screen controls instead of keyboard and mouse
  bool fullscreen = false;       // --fullscreen (default: as the player last chose, else windowed)
  bool windowed = false;         // --windowed
  bool verbose = false;          // --verbose: debug and info lines on standard error too
  bool check_assets = false;     // --check-assets: only check every asset file, then exit
};

}  // namespace app
