#pragma once
// A frame-stamped input script: the events a replay applies, each at the start of its frame.
// The text format is described in docs/input-script.md.
#include <cstdint>
#include <string>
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
    focus_gained
  };
  uint64_t frame = 0;
  Kind kind = Kind::key_down;
  Key key = Key::A;
  MouseButton button = MouseButton::left;
  int touch_id = 0;
  Vec2 position;  // logical pixels (mouse move, touch down and move)
  PadButton pad_button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;   // pad axis: sticks -1..1 with y up, triggers 0..1
  std::string name;  // pad connect: the controller's name
  int line = 0;      // source line, for messages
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

  // Events in frame order; events of one frame keep their order in the file.
  const std::vector<InputEvent>& events() const { return events_; }
  const std::string& source() const { return source_; }
  uint64_t last_frame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<InputEvent> events_;
  std::string source_;
};

}  // namespace gc
