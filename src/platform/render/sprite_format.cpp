/*
 * Turns the text of a sprite file into sheets of ARGB pixels, and palette text into a map from
 * one-character keys to colours. The parser goes line by line in two modes: outside a frame a line
 * is a directive, a comment or blank, and inside one it is a row of pixels until an empty line
 * ends the frame. A sprite stays in progress until the next "sprite" line or the end of the text,
 * and is then packed into one strip. Bad input throws LoadError with the source and line, so a
 * sprite file gives either all its sheets or none.
 */
#include "platform/render/sprite_format.hpp"

#include <cmath>
#include <memory>
#include <sstream>

namespace gc {
namespace {

constexpr char kTransparent = '.';
// Larger than any pixel art of the game; the pixels of a sprite are allocated whole.
constexpr size_t kMaxFrameSide = 512;
constexpr size_t kMaxFrames = 256;
constexpr size_t kMaxSpritesPerFile = 1024;
constexpr float kMaxPixelsPerUnit = 4096;
constexpr float kMaxPivot = 16;  // frames from the sprite's corner

[[noreturn]] void fail(const std::string& source, int line, const std::string& reason) {
  throw LoadError(source + ":" + std::to_string(line) + ": " + reason);
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Drops the '\r' of Windows line endings. A line of only spaces becomes empty too, and so ends a
// frame.
std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Not used on rows inside a frame, where '#' may be a colour key. A palette line cannot define
// that key, as it would be skipped here; a "color" line can.
bool is_comment_or_blank(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  return i == std::string::npos || line[i] == '#';
}

uint32_t argb_of(const std::string& hex, const std::string& source, int line) {
  bool ok = false;
  Color c = Color::from_hex(hex, &ok);
  if (!ok) fail(source, line, "bad colour \"" + hex + "\" (expected #rrggbb or #rrggbbaa)");
  // Rounds to nearest: 0.5 * 255 = 127.5 gives 128.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255.0f)); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

void add_key(Palette& palette, const std::vector<std::string>& words, const std::string& source, int line) {
  if (words.size() != 2 || words[0].size() != 1) fail(source, line, "expected a colour line \"KEY #rrggbb\"");
  char key = words[0][0];
  if (key == kTransparent) fail(source, line, "'.' is always transparent and cannot be given a colour");
  uint32_t colour = argb_of(words[1], source, line);
  // emplace() leaves an existing entry alone, so repeating a key with the same colour is accepted
  // and a different colour is an error.
  auto [it, inserted] = palette.emplace(key, colour);
  if (!inserted && it->second != colour) fail(source, line, std::string("colour key '") + key + "' is already defined");
}

float number_of(const std::string& word, const std::string& source, int line) {
  try {
    size_t used = 0;
    float v = std::stof(word, &used);
    // stof stops at the first character it cannot use: "16px" uses 2 of 4 and is refused. It also
    // accepts "inf" and "nan", which isfinite() rejects.
    if (used == word.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  fail(source, line, "\"" + word + "\" is not a number");
}

// Collects one sprite's frames while the file is read.
struct SpriteInProgress {
  SpriteSheet sheet;
  // Where the "sprite" line stood, for the error about a sprite with no frame.
  int line = 0;
  // Indexed as frames[frame][row][column], rows from the top.
  std::vector<std::vector<std::string>> frames;
};

class SpriteFileParser {
 public:
  // The shared palette is copied, so "color" lines in one file do not leak into others.
  SpriteFileParser(const std::string& source, const std::string& prefix, const Palette& shared)
      : source_(source), prefix_(prefix), palette_(shared) {}

  std::vector<SpriteSheet> parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      std::string row = trim_right(raw);
      if (in_frame_) {
        if (row.empty()) {
          end_frame();
          continue;
        }
        add_row(row);
        continue;
      }
      if (is_comment_or_blank(row)) continue;
      directive(words_of(row));
    }
    // The last frame may end with the text instead of an empty line.
    if (in_frame_) end_frame();
    finish_sprite();
    if (done_.empty()) fail(source_, line_, "the file holds no sprite");
    return std::move(done_);
  }

 private:
  void directive(const std::vector<std::string>& w) {
    const std::string& word = w[0];
    if (word == "ppu") {
      if (w.size() != 2) fail(source_, line_, "expected \"ppu N\"");
      // Applies to sprites started after this line, since start_sprite() copies the value.
      ppu_ = number_of(w[1], source_, line_);
      if (ppu_ <= 0 || ppu_ > kMaxPixelsPerUnit)
        fail(source_, line_,
             "pixels per unit must be above 0 and at most " + std::to_string(static_cast<int>(kMaxPixelsPerUnit)));
    } else if (word == "color") {
      // Passes on the words after "color". Rows are checked as they are read, so a key must be
      // defined before the frame that uses it.
      add_key(palette_, {w.begin() + 1, w.end()}, source_, line_);
    } else if (word == "sprite") {
      if (w.size() != 2) fail(source_, line_, "expected \"sprite NAME\"");
      start_sprite(w[1]);
    } else if (word == "pivot") {
      if (!current_) fail(source_, line_, "\"pivot\" before any \"sprite\"");
      if (w.size() != 3) fail(source_, line_, "expected \"pivot X Y\"");
      current_->sheet.pivot = {number_of(w[1], source_, line_), number_of(w[2], source_, line_)};
      if (std::abs(current_->sheet.pivot.x) > kMaxPivot || std::abs(current_->sheet.pivot.y) > kMaxPivot)
        fail(source_, line_, "pivot is more than " + std::to_string(static_cast<int>(kMaxPivot)) + " frames away");
    } else if (word == "frame") {
      if (!current_) fail(source_, line_, "\"frame\" before any \"sprite\"");
      if (w.size() != 1) fail(source_, line_, "\"frame\" takes no arguments");
      if (current_->frames.size() >= kMaxFrames)
        fail(source_, line_, "more than " + std::to_string(kMaxFrames) + " frames in one sprite");
      current_->frames.emplace_back();
      // A frame's size is only known at its end, so errors about it point back to this line.
      frame_line_ = line_;
      in_frame_ = true;
    } else {
      fail(source_, line_, "unknown directive \"" + word + "\"");
    }
  }

  void start_sprite(const std::string& name) {
    // The previous sprite must be in done_ before the limit and the duplicate names are checked
    // against it.
    finish_sprite();
    if (done_.size() >= kMaxSpritesPerFile)
      fail(source_, line_, "more than " + std::to_string(kMaxSpritesPerFile) + " sprites in one file");
    std::string full = sheet_name(name);
    for (const auto& s : done_)
      if (s.name == full) fail(source_, line_, "sprite \"" + name + "\" is defined twice");
    current_ = std::make_unique<SpriteInProgress>();
    current_->sheet.name = full;
    current_->sheet.pixels_per_unit = ppu_;
    current_->line = line_;
  }

  // "player/idle"; a sprite named like its file is the file itself ("ui/crosshair").
  std::string sheet_name(const std::string& name) const {
    // In a file with prefix "ui/crosshair", sprite "crosshair" becomes "ui/crosshair" and sprite
    // "dot" becomes "ui/crosshair/dot".
    size_t slash = prefix_.rfind('/');
    std::string stem = slash == std::string::npos ? prefix_ : prefix_.substr(slash + 1);
    return name == stem ? prefix_ : prefix_ + "/" + name;
  }

  void add_row(const std::string& row) {
    auto& rows = current_->frames.back();
    if (row.size() > kMaxFrameSide || rows.size() >= kMaxFrameSide)
      fail(source_, line_, "frame larger than " + std::to_string(kMaxFrameSide) + "x" + std::to_string(kMaxFrameSide));
    if (!rows.empty() && row.size() != rows.front().size())
      fail(source_, line_,
           "row is " + std::to_string(row.size()) + " wide, the frame's first row is " +
               std::to_string(rows.front().size()));
    // Checking each key here means palette_.at() in finish_sprite() finds it, as keys are never
    // removed.
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i] != kTransparent && !palette_.count(row[i]))
        fail(source_, line_, std::string("unknown colour key '") + row[i] + "' in column " + std::to_string(i + 1));
    rows.push_back(row);
  }

  void end_frame() {
    in_frame_ = false;
    auto& frames = current_->frames;
    // Must come before the size check, which calls front() on the rows.
    if (frames.back().empty()) fail(source_, frame_line_, "frame has no rows");
    const auto& first = frames.front();
    const auto& last = frames.back();
    if (last.size() != first.size() || last.front().size() != first.front().size())
      fail(source_, frame_line_,
           "frame is " + std::to_string(last.front().size()) + "x" + std::to_string(last.size()) +
               ", the sprite's first frame is " + std::to_string(first.front().size()) + "x" +
               std::to_string(first.size()));
  }

  void finish_sprite() {
    if (!current_) return;
    if (current_->frames.empty()) fail(source_, current_->line, "sprite has no frame");
    SpriteSheet& s = current_->sheet;
    const auto& frames = current_->frames;
    s.frame_width = static_cast<int>(frames.front().front().size());
    s.frame_height = static_cast<int>(frames.front().size());
    s.frame_count = static_cast<int>(frames.size());
    // Zero is fully transparent, so '.' needs no write below. At the size limits the strip has 512
    // * 256 * 512 = 67,108,864 pixels, so the int index below does not overflow.
    s.pixels.assign(static_cast<size_t>(s.strip_width()) * s.frame_height, 0);
    for (int f = 0; f < s.frame_count; ++f)
      for (int y = 0; y < s.frame_height; ++y)
        for (int x = 0; x < s.frame_width; ++x) {
          char key = frames[f][y][x];
          // With 4 frames 16 wide the strip is 64 wide, so x 3, y 2 of frame 1 lands at 2 * 64 +
          // 16 + 3 = 147.
          if (key != kTransparent) s.pixels[y * s.strip_width() + f * s.frame_width + x] = palette_.at(key);
        }
    done_.push_back(std::move(s));
    // Without a current sprite, a second call does nothing.
    current_.reset();
  }

  std::string source_, prefix_;
  Palette palette_;
  int line_ = 0;
  int frame_line_ = 0;
  float ppu_ = 16;
  bool in_frame_ = false;
  std::unique_ptr<SpriteInProgress> current_;
  std::vector<SpriteSheet> done_;
};

}  // namespace

// Adds to the palette it is given, so keys already there still count as defined. If a line fails,
// the entries before it remain.
void parse_palette(const std::string& text, const std::string& source, Palette& palette) {
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string row = trim_right(raw);
    if (is_comment_or_blank(row)) continue;
    add_key(palette, words_of(row), source, line);
  }
}

std::vector<SpriteSheet> parse_sprite_file(const std::string& text, const std::string& source,
                                           const std::string& prefix, const Palette& shared) {
  return SpriteFileParser(source, prefix, shared).parse(text);
}

}  // namespace gc
