#pragma once
// A frame-stamped input script: the events a replay applies, each at the start of its frame.
// The text format is described in docs/input-script.md.
//
// A recording (--record) is the same format with a header before its events: the version of
// the game that made it, the seed, the first scene, the controls and the number of frames
// the run lasted, so that --replay can start the same run and stop where it stopped. A run
// in a window also writes its frame times (`FRAME time SECONDS`), because a window's frames
// are as long as the screen took; headless frames are a fixed 1/60 s and need none.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/input.hpp"

namespace gc {

struct InputEvent {
  enum class Kind : uint8_t {
    key_down,
    key_up,
    mouse_move,
    mouse_down,
    mouse_up,
    touch_down,
    touch_move,
    touch_up,
    pad_connect,
    pad_disconnect,
    pad_down,
    pad_up,
    pad_axis,
    focus_lost,
    focus_gained,
    frame_time,  // from this frame on, each frame lasts `seconds` (the main loop reads it)
  };
  uint64_t frame = 0;
  Kind kind = Kind::key_down;
  Key key = Key::A;
  MouseButton button = MouseButton::left;
  int touch_id = 0;
  Vec2 position;      // logical pixels (mouse move, touch down and move)
  float seconds = 0;  // frame time
  PadButton pad_button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;   // pad axis: sticks -1..1 with y up, triggers 0..1
  std::string name;  // pad connect: the controller's name
  int line = 0;      // source line, for messages
};

// What a recording says about the run it was made from. Every field is optional in the
// text; a plain input script has none of them.
struct RecordingHeader {
  std::string version;             // "version V": the game's version that recorded the run
  int version_line = 0;            // where it was, for messages
  std::optional<uint64_t> seed;    // "seed N"
  std::string scene;               // "scene NAME": the first scene ("" = the normal start)
  bool touch = false;              // "touch yes": played with the on-screen controls
  std::optional<uint64_t> frames;  // "frames N": how many frames the run lasted
  // "setting int|float|text KEY VALUE": the settings store as the run found it (progress,
  // switches), so the replay starts from the same progress. Keys and texts are written with
  // %XX for spaces, '#', '%' and bytes outside printable ASCII; "%" alone is the empty text.
  using Setting = std::pair<std::string, std::variant<int, float, std::string>>;
  std::vector<Setting> settings;

  std::string to_text() const;  // the header lines, "" when every field is empty
};

class InputScript {
 public:
  // Parses script text; `source` names it in messages. Throws LoadError "SOURCE:LINE: REASON".
  static InputScript parse(const std::string& text, const std::string& source);
  // Reads and parses a file. Throws LoadError "FILE:LINE: REASON" (line 0 when unreadable).
  static InputScript load(const std::string& path);
  // The script text of events, one line each, that parse() reads back to the same events
  // (positions are written with enough digits to come back bit for bit).
  static std::string to_text(const std::vector<InputEvent>& events);

  const RecordingHeader& header() const { return header_; }
  // The frame time the script sets for `frame` (the last `time` line at or before it), or
  // nothing when it sets none.
  std::optional<float> frame_time(uint64_t frame) const;
  bool has_frame_times() const { return !frame_times_.empty(); }

  // Events in frame order; events of one frame keep their order in the file.
  const std::vector<InputEvent>& events() const { return events_; }
  const std::string& source() const { return source_; }
  uint64_t last_frame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<InputEvent> events_;
  std::vector<InputEvent> frame_times_;  // the frame_time events, in frame order
  RecordingHeader header_;
  std::string source_;
};

}  // namespace gc
