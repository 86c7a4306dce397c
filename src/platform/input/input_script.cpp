/*
 * Turns script text into a header and a frame-sorted list of events, and turns both back into
 * text. Each line loses its comment, is split into words, and goes either to the header parser or,
 * when it starts with a frame number, to LineParser. The helpers report a problem as a returned
 * reason, with an empty string meaning success; only InputScript::parse() adds the source and line
 * number and throws. Writing uses the same names, escapes and number formats that the parsers
 * accept, so a change to one side needs the matching change on the other.
 */
#include "platform/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/component_registry.hpp"  // LoadError (reflection.hpp needs GameObject first)

namespace gc {
namespace {

// Any run of whitespace separates words, and '\r' counts as whitespace, so files with CRLF line
// ends parse the same although load() reads them in binary mode.
std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Cuts at the first '#' wherever it stands, with no quoting. This is why escaped() has to write a
// '#' inside a setting as %23.
std::string strip_comment(const std::string& line) {
  size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// The whole word must be digits that fit 64 bits: "12a" stops early, and "-1" and an overflowing
// number report an error. The header's seed and frame count are read with it too.
bool parse_frame(const std::string& word, uint64_t& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

bool parse_int(const std::string& word, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// stof throws when there is no number or it is out of range, and it accepts "inf" and "nan", which
// the finite check refuses. Trailing text, as in "1.5x", leaves `used` at 3 of 4 and fails, though
// `out` has been written by then.
bool parse_number(const std::string& word, float& out) {
  try {
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// Enough digits for the float to read back bit for bit.
std::string float_text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

// Parses the words after the frame number; returns "" or the reason the line is wrong.
class LineParser {
 public:
  // Keeps references to both arguments, so they must outlive the parser. After an error the event
  // may be half filled; the caller throws instead of storing it.
  LineParser(const std::vector<std::string>& words, InputEvent& event) : w_(words), e_(event) {}

  std::string parse() {
    // Checked before the general length test so that "5 time" with no value gets the usage message
    // for time lines.
    if (w_.size() >= 2 && w_[1] == "time") return parse_time();
    // From here on w_[2] exists, which the device parsers rely on when they read the action
    // without a check.
    if (w_.size() < 3) return "expected \"FRAME key|mouse|touch|pad|window ACTION ...\"";
    const std::string& device = w_[1];
    if (device == "key") return parse_key();
    if (device == "mouse") return parse_mouse();
    if (device == "touch") return parse_touch();
    if (device == "pad") return parse_pad();
    if (device == "window") return parse_window();
    return "unknown device \"" + device + "\" (expected key, mouse, touch, pad, window or time)";
  }

 private:
  // `n` counts every word, the frame number and the device included: "5 key down A" is 4.
  std::string expect_count(size_t n, const char* usage) {
    return w_.size() == n ? "" : std::string("expected \"FRAME ") + usage + "\"";
  }

  std::string parse_time() {
    e_.kind = InputEvent::Kind::frame_time;
    if (auto err = expect_count(3, "time SECONDS"); !err.empty()) return err;
    // A frame of no time, or of more than the loop ever steps, is not a recorded frame.
    if (!parse_number(w_[2], e_.seconds) || e_.seconds <= 0 || e_.seconds > 1)
      return "bad frame time \"" + w_[2] + "\" (seconds, more than 0 and at most 1)";
    return "";
  }

  std::string parse_key() {
    const std::string& action = w_[2];
    // The action is checked before the word count, so a misspelled action is reported as such and
    // not as a wrong length.
    if (action == "down")
      e_.kind = InputEvent::Kind::key_down;
    else if (action == "up")
      e_.kind = InputEvent::Kind::key_up;
    else
      return "unknown key action \"" + action + "\" (expected down or up)";
    if (auto err = expect_count(4, "key down|up KEY"); !err.empty()) return err;
    if (!key_from_name(w_[3], e_.key)) return "unknown key \"" + w_[3] + "\"";
    return "";
  }

  std::string parse_mouse() {
    const std::string& action = w_[2];
    if (action == "move") {
      e_.kind = InputEvent::Kind::mouse_move;
      if (auto err = expect_count(5, "mouse move X Y"); !err.empty()) return err;
      // The count of 5 checked above guarantees words 3 and 4, which parse_position() reads
      // without a bounds check.
      return parse_position(3);
    }
    if (action == "down")
      e_.kind = InputEvent::Kind::mouse_down;
    else if (action == "up")
      e_.kind = InputEvent::Kind::mouse_up;
    else
      return "unknown mouse action \"" + action + "\" (expected move, down or up)";
    if (auto err = expect_count(4, "mouse down|up left|right|middle"); !err.empty()) return err;
    if (!mouse_button_from_name(w_[3], e_.button)) return "unknown mouse button \"" + w_[3] + "\"";
    return "";
  }

  std::string parse_touch() {
    const std::string& action = w_[2];
    if (action == "down")
      e_.kind = InputEvent::Kind::touch_down;
    else if (action == "move")
      e_.kind = InputEvent::Kind::touch_move;
    else if (action == "up")
      e_.kind = InputEvent::Kind::touch_up;
    else
      return "unknown touch action \"" + action + "\" (expected down, move or up)";
    // Lifting a finger carries no position, so "touch up 1" has 4 words where "touch down 1 20 30"
    // has 6.
    bool with_position = e_.kind != InputEvent::Kind::touch_up;
    auto err = with_position ? expect_count(6, "touch down|move ID X Y") : expect_count(4, "touch up ID");
    if (!err.empty()) return err;
    if (!parse_int(w_[3], e_.touch_id)) return "bad touch id \"" + w_[3] + "\"";
    return with_position ? parse_position(4) : "";
  }

  // A virtual controller: "pad connect [NAME]", "pad disconnect", "pad down|up BUTTON",
  // "pad axis AXIS VALUE".
  std::string parse_pad() {
    const std::string& action = w_[2];
    if (action == "connect") {
      e_.kind = InputEvent::Kind::pad_connect;
      // The name is the rest of the line joined by single spaces, so longer gaps between its words
      // are not kept. Appending relies on the event being a new one with an empty name.
      for (size_t i = 3; i < w_.size(); ++i) e_.name += (i > 3 ? " " : "") + w_[i];
      return "";
    }
    if (action == "disconnect") {
      e_.kind = InputEvent::Kind::pad_disconnect;
      return expect_count(3, "pad disconnect");
    }
    if (action == "axis") {
      e_.kind = InputEvent::Kind::pad_axis;
      if (auto err = expect_count(5, "pad axis AXIS VALUE"); !err.empty()) return err;
      if (!pad_axis_from_name(w_[3], e_.axis)) return "unknown pad axis \"" + w_[3] + "\"";
      // The same range is accepted for sticks and triggers.
      if (!parse_number(w_[4], e_.value) || e_.value < -1 || e_.value > 1)
        return "bad axis value \"" + w_[4] + "\" (expected -1 to 1)";
      return "";
    }
    if (action == "down")
      e_.kind = InputEvent::Kind::pad_down;
    else if (action == "up")
      e_.kind = InputEvent::Kind::pad_up;
    else
      return "unknown pad action \"" + action + "\" (expected connect, disconnect, down, up or axis)";
    if (auto err = expect_count(4, "pad down|up BUTTON"); !err.empty()) return err;
    if (!pad_button_from_name(w_[3], e_.pad_button)) return "unknown pad button \"" + w_[3] + "\"";
    return "";
  }

  std::string parse_window() {
    const std::string& action = w_[2];
    if (action == "blur")
      e_.kind = InputEvent::Kind::focus_lost;
    else if (action == "focus")
      e_.kind = InputEvent::Kind::focus_gained;
    else
      return "unknown window action \"" + action + "\" (expected blur or focus)";
    return expect_count(3, "window blur|focus");
  }

  std::string parse_position(size_t first) {
    if (!parse_number(w_[first], e_.position.x)) return "bad x \"" + w_[first] + "\"";
    if (!parse_number(w_[first + 1], e_.position.y)) return "bad y \"" + w_[first + 1] + "\"";
    return "";
  }

  const std::vector<std::string>& w_;
  InputEvent& e_;
};

// Must agree with the branches in parse_header_line(): a word listed only here would be accepted
// there and do nothing. "touch" is also a device, but event lines start with a frame number, so
// the first word tells them apart.
bool is_header_word(const std::string& word) {
  return word == "version" || word == "seed" || word == "scene" || word == "touch" || word == "frames" ||
         word == "setting";
}

// A key or a text as one word: nothing in it ends the word or starts a comment.
std::string escaped(const std::string& text) {
  // An empty text would vanish when the line is split into words, so it is written as a lone '%'.
  // That cannot be mistaken for an escape, which has two digits after the sign.
  if (text.empty()) return "%";
  std::string out;
  // Read as unsigned char so that bytes from 0x80 up print as two hex digits instead of a
  // sign-extended value. "my key#1" becomes "my%20key%231".
  for (unsigned char c : text) {
    if (c > ' ' && c < 0x7f && c != '#' && c != '%') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// Reverses escaped(). On failure `out` may hold the part decoded so far, so callers must not use
// it.
bool unescaped(const std::string& word, std::string& out) {
  out.clear();
  // Has to come before the loop, which would refuse a '%' without two characters after it.
  if (word == "%") return true;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= word.size()) return false;
    // Both characters must be hex digits. In "a%20b" the sign is at i = 1, the digits at 2 and 3
    // give a space, and i moves to 3 so that the loop goes on at 'b'.
    auto [end, ec] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    if (ec != std::errc() || end != word.data() + i + 3) return false;
    out += static_cast<char>(value);
    i += 2;
  }
  return true;
}

// The type word decides which alternative the variant holds, so "int k 1" and "float k 1" give
// different settings.
std::string parse_setting_line(const std::vector<std::string>& w, RecordingHeader& h) {
  if (w.size() != 4) return "expected \"setting int|float|text KEY VALUE\"";
  std::string key;
  // A lone '%' decodes to an empty key, which is refused here, although it is a valid value for a
  // text setting.
  if (!unescaped(w[2], key) || key.empty()) return "bad setting key \"" + w[2] + "\"";
  // Keys are compared after decoding, so "a" and "%61" count as the same key.
  for (const RecordingHeader::Setting& s : h.settings)
    if (s.first == key) return "a second setting \"" + key + "\"";
  const std::string& kind = w[1];
  const std::string& value = w[3];
  if (kind == "int") {
    int n = 0;
    if (!parse_int(value, n)) return "bad int \"" + value + "\" for setting \"" + key + "\"";
    h.settings.emplace_back(key, n);
  } else if (kind == "float") {
    float f = 0;
    if (!parse_number(value, f)) return "bad float \"" + value + "\" for setting \"" + key + "\"";
    h.settings.emplace_back(key, f);
  } else if (kind == "text") {
    std::string text;
    if (!unescaped(value, text)) return "bad text \"" + value + "\" for setting \"" + key + "\"";
    h.settings.emplace_back(key, text);
  } else {
    return "unknown setting type \"" + kind + "\" (expected int, float or text)";
  }
  return "";
}

// Reads one header line into `h`; returns "" or the reason the line is wrong.
std::string parse_header_line(const std::vector<std::string>& w, RecordingHeader& h, int line) {
  const std::string& what = w[0];
  if (what == "setting") return parse_setting_line(w, h);
  if (w.size() != 2) return "expected \"" + what + " VALUE\"";
  const std::string& value = w[1];
  // Version and scene use their empty string as "not set yet", which works because a word is never
  // empty. Seed and frames are optionals, so a seed of 0 still counts as set.
  auto twice = [&] { return "a second \"" + what + "\" line"; };
  if (what == "version") {
    if (!h.version.empty()) return twice();
    h.version = value;
    h.version_line = line;
  } else if (what == "seed") {
    uint64_t n = 0;
    if (h.seed) return twice();
    // The upper half of the unsigned range is refused, so a seed also fits a signed 64-bit
    // integer.
    if (!parse_frame(value, n) || n > uint64_t(INT64_MAX)) return "bad seed \"" + value + "\"";
    h.seed = n;
  } else if (what == "scene") {
    if (!h.scene.empty()) return twice();
    h.scene = value;
  } else if (what == "touch") {
    if (value != "yes" && value != "no") return "bad touch \"" + value + "\" (expected yes or no)";
    h.touch = value == "yes";
  } else if (what == "frames") {
    uint64_t n = 0;
    if (h.frames) return twice();
    if (!parse_frame(value, n) || n < 1 || n > 100000000) return "bad frame count \"" + value + "\"";
    h.frames = n;
  }
  return "";
}

}  // namespace

// Fields that are unset are left out, and touch is written only when true because false is the
// default. Keys and texts go through escaped() so each stays one word for parse_setting_line().
std::string RecordingHeader::to_text() const {
  std::string text;
  if (!version.empty()) text += "version " + version + "\n";
  if (seed) text += "seed " + std::to_string(*seed) + "\n";
  if (!scene.empty()) text += "scene " + scene + "\n";
  if (touch) text += "touch yes\n";
  if (frames) text += "frames " + std::to_string(*frames) + "\n";
  for (const Setting& s : settings) {
    text += "setting ";
    if (const int* n = std::get_if<int>(&s.second))
      text += "int " + escaped(s.first) + " " + std::to_string(*n);
    else if (const float* f = std::get_if<float>(&s.second))
      text += "float " + escaped(s.first) + " " + float_text(*f);
    else
      text += "text " + escaped(s.first) + " " + escaped(std::get<std::string>(s.second));
    text += "\n";
  }
  return text;
}

// Needs frame_times_ in frame order, which parse() sets up. With time lines at frames 0 and 30,
// frame 29 gets the first and frame 30 the second. If two lines share a frame, the later one in
// the file wins.
std::optional<float> InputScript::frame_time(uint64_t frame) const {
  // The last time line at or before the frame.
  auto after = std::upper_bound(frame_times_.begin(), frame_times_.end(), frame,
                                [](uint64_t f, const InputEvent& e) { return f < e.frame; });
  // The first time line comes after this frame, so there is nothing to step back to.
  if (after == frame_times_.begin()) return std::nullopt;
  return std::prev(after)->seconds;
}

InputScript InputScript::parse(const std::string& text, const std::string& source) {
  InputScript script;
  script.source_ = source;
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in a message matches the line in the
  // file.
  for (int number = 1; std::getline(in, line); ++number) {
    std::vector<std::string> words = split_words(strip_comment(line));
    if (words.empty()) continue;
    // A fresh event for each line, so no field carries over from the line before.
    InputEvent event;
    event.line = number;
    std::string reason;
    if (is_header_word(words[0])) {
      // The header comes first, so a reader sees what run the events belong to.
      reason = script.events_.empty() ? parse_header_line(words, script.header_, number)
                                      : "\"" + words[0] + "\" belongs in the header, before the first event";
      if (!reason.empty()) throw LoadError(source + ":" + std::to_string(number) + ": " + reason);
      continue;
    }
    if (!parse_frame(words[0], event.frame))
      reason = "bad frame number \"" + words[0] + "\"";
    else
      reason = LineParser(words, event).parse();
    if (!reason.empty()) throw LoadError(source + ":" + std::to_string(number) + ": " + reason);
    script.events_.push_back(event);
  }
  // Lines may stand in any frame order in the file. The sort must be stable because order within a
  // frame matters: a mouse move followed by a mouse down on frame 5 has to stay that way.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  // Copied after the sort, so the list inherits the frame order that frame_time() searches by. The
  // events also stay in events_.
  for (const InputEvent& e : script.events_)
    if (e.kind == InputEvent::Kind::frame_time) script.frame_times_.push_back(e);
  return script;
}

// An empty file is no error here: it parses to a script without events or header.
InputScript InputScript::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw LoadError(path + ":0: cannot read the input script");
  std::ostringstream text;
  text << file.rdbuf();
  return parse(text.str(), path);
}

// Keeps the order it is given and writes events only; header lines come from
// RecordingHeader::to_text().
std::string InputScript::to_text(const std::vector<InputEvent>& events) {
  std::string text;
  auto number = float_text;
  for (const InputEvent& e : events) {
    std::string line = std::to_string(e.frame) + " ";
    auto at = [&] { return number(e.position.x) + " " + number(e.position.y); };
    switch (e.kind) {
      case InputEvent::Kind::key_down:
        line += std::string("key down ") + key_name(e.key);
        break;
      case InputEvent::Kind::key_up:
        line += std::string("key up ") + key_name(e.key);
        break;
      case InputEvent::Kind::mouse_move:
        line += "mouse move " + at();
        break;
      case InputEvent::Kind::mouse_down:
        line += std::string("mouse down ") + mouse_button_name(e.button);
        break;
      case InputEvent::Kind::mouse_up:
        line += std::string("mouse up ") + mouse_button_name(e.button);
        break;
      case InputEvent::Kind::touch_down:
        line += "touch down " + std::to_string(e.touch_id) + " " + at();
        break;
      case InputEvent::Kind::touch_move:
        line += "touch move " + std::to_string(e.touch_id) + " " + at();
        break;
      case InputEvent::Kind::touch_up:
        line += "touch up " + std::to_string(e.touch_id);
        break;
      case InputEvent::Kind::pad_connect:
        // Without a name the line ends after "connect", which parse_pad() reads back as an empty
        // name.
        line += "pad connect" + (e.name.empty() ? "" : " " + e.name);
        break;
      case InputEvent::Kind::pad_disconnect:
        line += "pad disconnect";
        break;
      case InputEvent::Kind::pad_down:
        line += std::string("pad down ") + pad_button_name(e.pad_button);
        break;
      case InputEvent::Kind::pad_up:
        line += std::string("pad up ") + pad_button_name(e.pad_button);
        break;
      case InputEvent::Kind::pad_axis:
        line += std::string("pad axis ") + pad_axis_name(e.axis) + " " + number(e.value);
        break;
      case InputEvent::Kind::focus_lost:
        line += "window blur";
        break;
      case InputEvent::Kind::focus_gained:
        line += "window focus";
        break;
      case InputEvent::Kind::frame_time:
        line += "time " + number(e.seconds);
        break;
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace gc
