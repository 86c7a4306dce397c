/*
 * Turns the argument list into a ParseResult in one pass from left to right, then checks which
 * options may stand together. Each option either sets a field of the options or ends the parse at
 * once, with an error or with the help or version text. Values are taken from the next argument by
 * a helper that moves the loop's index, and numbers go through a strict parser with a range.
 * Nothing is opened or printed here: the caller looks at exit_now first, then at ok, and uses the
 * options only when neither stops it.
 */
#include "app/command_line.hpp"

#include <charconv>

namespace app {
namespace {

// The whole text has to be one decimal number within min and max: "12" passes, while "12x", " 12"
// and "+12" do not. `out` may already hold the parsed number when the range check fails, so use it
// only after true.
bool parse_number(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the end
  // test refuses it. A number too big for long long fails through ec.
  return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

}  // namespace

std::string usage() {
  return "usage: gatecrawl [--scene NAME] [--seed N] [--data-dir DIR] [--headless] [--frames N]\n"
         "                 [--input FILE | --autoplay | --replay FILE] [--record FILE]\n"
         "                 [--screenshot FILE.png] [--dump FILE.json] [--touch]\n"
         "                 [--windowed | --fullscreen] [--verbose] [--check-assets] [--help] [--version]\n"
         "  --scene NAME        start in scene NAME instead of the normal start\n"
         "  --seed N            fix the random seed (same seed and input, same run); the first\n"
         "                      run plays on seed N (the SEED a run shows when paused)\n"
         "  --data-dir DIR      keep the settings file in DIR\n"
         "  --headless          no window and no sound; frames are a fixed 1/60 s\n"
         "  --frames N          stop after N frames\n"
         "  --input FILE        replay a frame-stamped input script\n"
         "  --autoplay          the built-in player plays: it takes a weapon, walks the rooms,\n"
         "                      fights and picks things up, with keyboard and mouse only\n"
         "  --record FILE       write the version, the seed, the settings and every input event\n"
         "                      of the run (with its frame) to FILE at exit, for --replay\n"
         "  --replay FILE       play a recording back, headless or in a window, to the frame\n"
         "                      it ended on; only the version that recorded it plays it\n"
         "  --screenshot FILE   write the screen after the last frame as PNG\n"
         "  --dump FILE         write the live scene graph as JSON at exit\n"
         "  --touch             on-screen joysticks and buttons instead of keyboard and mouse\n"
         "  --windowed          play in a window this time\n"
         "  --fullscreen        play full screen this time (F11 and the settings panel toggle\n"
         "                      it and keep the choice for the next start)\n"
         "  --verbose           also log debug and info lines (default: warnings and errors)\n"
         "  --check-assets      only check every asset file, and the tags, sounds and scenes it\n"
         "                      shares with the code: exit 0 when all are good, 2 otherwise\n"
         "environment:\n"
         "  GATECRAWL_ASSETS    the assets folder (default: found from the program's own folder)\n"
         "  GATECRAWL_FONT      one font file for every label (default: the X11 fixed bitmap faces)\n"
         "  XDG_DATA_HOME, HOME where the settings file lives unless --data-dir is given\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
  ParseResult r;
  // Returns a copy of r, so `return fail(...)` ends the parse with the first error found. The
  // options read up to then are still in it.
  auto fail = [&](const std::string& msg) {
    r.ok = false;
    r.message = "gatecrawl: " + msg + " (see --help)";
    return r;
  };
  bool windowed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current option. A missing or empty one, or one that starts with
    // "--", is refused, so "--scene --headless" is an error and not a scene called "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
      // Moving i makes the loop skip the value: with "--seed 7" at 0 and 1, i becomes 1 here and
      // the loop goes on at 2. `a` still refers to the option.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Arguments after this one are not looked at, but an error before it has already ended the
      // parse: "--bogus --help" reports the unknown option.
      r.exit_now = true;
      r.message = usage();
      return r;
    } else if (a == "--version") {
      r.exit_now = true;
      r.message = std::string("gatecrawl ") + GATECRAWL_VERSION;
      return r;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--verbose") {
      r.options.verbose = true;
    } else if (a == "--touch") {
      r.options.touch = true;
    } else if (a == "--windowed") {
      windowed = r.options.windowed = true;
    } else if (a == "--autoplay") {
      r.options.autoplay = true;
    } else if (a == "--check-assets") {
      r.options.check_assets = true;
    } else if (a == "--fullscreen") {
      r.options.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(r.options.scene)) return fail("--scene needs a scene name");
    } else if (a == "--data-dir") {
      if (!value(r.options.data_dir)) return fail("--data-dir needs a folder");
    } else if (a == "--input") {
      if (!value(r.options.input_script)) return fail("--input needs a file");
    } else if (a == "--replay") {
      if (!value(r.options.replay)) return fail("--replay needs a file");
    } else if (a == "--record") {
      if (!value(r.options.record)) return fail("--record needs a file name");
    } else if (a == "--screenshot") {
      if (!value(r.options.screenshot)) return fail("--screenshot needs a file name");
    } else if (a == "--dump") {
      if (!value(r.options.dump)) return fail("--dump needs a file name");
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v) || !parse_number(v, 0, INT64_MAX, n)) return fail("--seed needs a whole number 0 or more");
      // The lower limit of 0 means the cast to unsigned keeps the value. Seed 0 is a real seed,
      // told from "no seed" by the optional.
      r.options.seed = static_cast<uint64_t>(n);
    } else if (a == "--frames") {
      long long n = 0;
      // The upper limit fits in an int, so the cast below loses nothing. Zero and negative counts
      // are refused, which leaves the default -1 to mean "no limit".
      if (!value(v) || !parse_number(v, 1, 100000000, n)) return fail("--frames needs a whole number from 1");
      r.options.frames = static_cast<int>(n);
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // These checks wait until every argument is read, so the order in which two options are given
  // makes no difference.
  if (windowed && r.options.fullscreen) return fail("--windowed and --fullscreen exclude each other");
  // The built-in player is the input: a script beside it would fight it for the keys, and it
  // plays with keyboard and mouse, which touch mode does not read.
  if (r.options.autoplay && !r.options.input_script.empty()) return fail("--autoplay and --input exclude each other");
  if (r.options.autoplay && r.options.touch) return fail("--autoplay plays with keyboard and mouse, not --touch");
  // A recording brings its own input, seed, first scene and controls.
  if (!r.options.replay.empty()) {
    if (!r.options.input_script.empty() || r.options.autoplay)
      return fail("--replay plays the recording's input: not with --input or --autoplay");
    // load_recording overwrites these three, so a value given here would be lost without a word.
    // The seed is tested for being present, so "--seed 0" is refused too. --frames stays allowed,
    // as it can end the replay earlier.
    if (r.options.seed || !r.options.scene.empty() || r.options.touch)
      return fail(
          "--replay takes the seed, scene and controls from the recording: not with --seed, --scene or --touch");
  }
  return r;
}

}  // namespace app
