/*
 * Turns a song's JSON into a sorted list of note events and mixes them into the buffer of a
 * looping clip. parse_song reads the instruments first, then the sections that refer to them by
 * name, then the order, which places section plays on a running step count. make_song_clip puts
 * the finished Song behind a shared pointer to const, and the SongRenderer made from it keeps its
 * own progress, adding events as more frames are asked for.
 */
#include "platform/audio/music.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/audio/audio_json.hpp"

namespace gc::music {
namespace {
using audio_json::fail_at;
using audio_json::ObjectReader;

// Far past any song of the game: a song is rendered into one buffer, so its length is bounded.
constexpr double kMaxSongSeconds = 180;
constexpr size_t kMaxInstruments = 32;
constexpr size_t kMaxSections = 256;
constexpr size_t kMaxOrder = 1024;
constexpr size_t kMaxPatternSteps = 4096;
constexpr size_t kMaxChordNotes = 8;

enum class StepKind { note, hold, rest };
struct Step {
  StepKind kind = StepKind::rest;
  std::vector<float> frequencies;
};

// Reads the instrument's own keys and hands the rest of the object to synth::parse_patch under the
// same path. Without a "note" key, "x" plays the struct's default frequency.
Instrument parse_instrument(const std::string& name, const json& j, const std::string& path) {
  ObjectReader r(j, path);
  Instrument ins;
  ins.name = name;
  ins.drum = r.flag("drum", false);
  ins.arpeggiate = r.number("arpeggiate", 0, 0, 200);
  if (r.has("note")) {
    std::string note = r.text("note", "");
    ins.note_frequency = synth::note_frequency(note);
    if (ins.note_frequency <= 0) r.fail("note", "\"" + note + "\" is not a note name (like A4, C#3, Eb5)");
  }
  // parse_patch refuses keys it does not know, so the instrument keys are taken out of a copy
  // first. A new instrument key must be added to this list as well.
  json patch = j;
  for (const char* own : {"drum", "note", "arpeggiate"}) patch.erase(own);
  ins.patch = synth::parse_patch(patch, path);
  return ins;
}

// index counts from 0, the messages from 1. A note step leaves here with at least one frequency,
// all above 0, which the logarithms in render_event depend on.
Step parse_step(const std::string& token, const Instrument& ins, const std::string& path, size_t index) {
  Step step;
  if (token == "-") {
    step.kind = StepKind::hold;
    return step;
  }
  if (token == ".") return step;
  step.kind = StepKind::note;
  if (token == "x") {
    step.frequencies.push_back(ins.note_frequency);
    return step;
  }
  std::stringstream parts(token);
  std::string part;
  while (std::getline(parts, part, '+')) {
    float f = synth::note_frequency(part);
    if (f <= 0)
      fail_at(path, "step " + std::to_string(index + 1) + ": \"" + part +
                        "\" is not a note (like C4, F#3), a chord (A3+C4+E4), x, - or .");
    step.frequencies.push_back(f);
    if (step.frequencies.size() > kMaxChordNotes)
      fail_at(path, "step " + std::to_string(index + 1) + ": more than " + std::to_string(kMaxChordNotes) +
                        " notes in a chord");
  }
  return step;
}

std::vector<Step> parse_pattern(const json& j, const Instrument& ins, const std::string& path) {
  if (!j.is_string()) fail_at(path, "expected a pattern string like \"C4 - E4 .\"");
  std::stringstream words(j.get<std::string>());
  std::vector<Step> steps;
  std::string token;
  while (words >> token) {
    // Bar marks add no step, so steps.size() is the index of the step being read and the step
    // numbers in messages skip the bars.
    if (token != "|") steps.push_back(parse_step(token, ins, path, steps.size()));
    if (steps.size() > kMaxPatternSteps) fail_at(path, "more than " + std::to_string(kMaxPatternSteps) + " steps");
  }
  // add_track_events takes step indexes modulo the pattern's length, so an empty pattern must not
  // get through.
  if (steps.empty()) fail_at(path, "the pattern has no steps");
  return steps;
}

struct Track {
  size_t instrument;
  std::vector<Step> steps;
};
struct Section {
  std::vector<Track> tracks;
  size_t steps = 0;
};

// The size of the list stands for "not found", so the result must be compared with it before
// indexing.
size_t find_instrument(const Song& song, const std::string& name) {
  for (size_t i = 0; i < song.instruments.size(); ++i)
    if (song.instruments[i].name == name) return i;
  return song.instruments.size();
}

Section parse_section(const Song& song, const json& j, const std::string& path) {
  ObjectReader r(j, path);
  Section section;
  for (const auto& [name, pattern] : j.items()) {
    if (name == "comment") continue;
    size_t ins = find_instrument(song, name);
    if (ins == song.instruments.size()) r.fail(name, "no instrument of that name");
    Track track{ins, parse_pattern(pattern, song.instruments[ins], r.path_of(name))};
    section.steps = std::max(section.steps, track.steps.size());
    section.tracks.push_back(std::move(track));
  }
  if (section.tracks.empty()) fail_at(path, "a section needs at least one track");
  return section;
}

// Turns one track of one section play into note events; a shorter track repeats.
void add_track_events(Song& song, const Track& track, size_t section_steps, size_t first_step, float transpose,
                      double seconds_per_step) {
  const Instrument& ins = song.instruments[track.instrument];
  // Twelve semitones double the frequency: a transpose of 5 gives about 1.335, which takes A2 from
  // 110 Hz to about 146.8 Hz.
  const float ratio = ins.drum ? 1.0f : static_cast<float>(std::exp2(transpose / 12.0));
  // Frames are worked out from the absolute step, not by adding rounded step lengths, so rounding
  // errors do not pile up over a long song.
  auto frame_of = [&](size_t step) {
    return static_cast<size_t>(std::llround(static_cast<double>(step) * seconds_per_step * song.sample_rate));
  };
  for (size_t s = 0; s < section_steps; ++s) {
    const Step& step = track.steps[s % track.steps.size()];
    if (step.kind != StepKind::note) continue;
    size_t length = 1;
    // Holds are followed through the track's repeat but not past the section's end. With "- C4" in
    // a section of 4 steps, the note at step 1 takes in the hold at step 2 and lasts 2 steps.
    while (s + length < section_steps && track.steps[(s + length) % track.steps.size()].kind == StepKind::hold)
      ++length;
    NoteEvent e;
    e.start_frame = frame_of(first_step + s);
    e.held = static_cast<double>(length) * seconds_per_step;
    e.instrument = track.instrument;
    for (float f : step.frequencies) e.frequencies.push_back(f * ratio);
    // The seed comes from the event's place in the list before sorting, so noise differs from note
    // to note yet stays the same whenever the song is parsed again.
    e.seed = static_cast<uint32_t>(song.events.size() * 2654435761u + 12345u);
    song.events.push_back(std::move(e));
  }
}

// Renders one loop piece by piece. An event is rendered whole when first needed, even past the
// requested frame, and rendered_ keeps it from being added twice. Samples before the requested
// frame are then final, because later events start at or after it and those that wrap were mixed
// first. This relies on sorted events and on a buffer that holds one loop of song_.frames samples.
class SongRenderer : public ClipRenderer {
 public:
  explicit SongRenderer(std::shared_ptr<const Song> song)
      : song_holder_(std::move(song)), song_(*song_holder_), rendered_(song_.events.size(), false) {}

  void render_until(std::vector<float>& buffer, size_t frame) override {
    if (!tails_done_) {
      // Notes of the end that ring past the loop point sound at its start: render them first.
      for (size_t i = 0; i < song_.events.size(); ++i)
        if (end_frame(song_.events[i]) > song_.frames) render_event(i, buffer);
      tails_done_ = true;
    }
    while (next_ < song_.events.size() && song_.events[next_].start_frame < frame) render_event(next_++, buffer);
  }

 private:
  size_t end_frame(const NoteEvent& e) const {
    const Instrument& ins = song_.instruments[e.instrument];
    return e.start_frame + static_cast<size_t>(std::ceil(synth::patch_length(ins.patch, e.held) * song_.sample_rate));
  }

  void render_event(size_t index, std::vector<float>& buffer) {
    if (rendered_[index]) return;
    rendered_[index] = true;
    const NoteEvent& e = song_.events[index];
    const Instrument& ins = song_.instruments[e.instrument];
    synth::NotePlay play;
    play.held = e.held;
    play.volume = song_.volume;
    play.seed = e.seed;
    if (ins.arpeggiate > 0 && e.frequencies.size() > 1) {
      play.frequency = e.frequencies.front();
      // Offsets are semitones from the chord's first note, so A3+C4+E4 becomes about 0, 3 and 7.
      for (float f : e.frequencies) play.arpeggio.push_back(static_cast<float>(12.0 * std::log2(f / play.frequency)));
      // The Song is shared and const, so the rate is set on a copy of the patch.
      synth::Patch patch = ins.patch;
      for (auto& layer : patch.layers) layer.arpeggio_rate = ins.arpeggiate;
      synth::render_patch(patch, play, song_.sample_rate, buffer.data(), buffer.size(), e.start_frame, true);
      return;
    }
    for (float f : e.frequencies) {
      play.frequency = f;
      synth::render_patch(ins.patch, play, song_.sample_rate, buffer.data(), buffer.size(), e.start_frame, true);
    }
  }

  // Declared before song_ and rendered_, which are initialised from it: members are built in the
  // order they are declared.
  std::shared_ptr<const Song> song_holder_;
  const Song& song_;
  std::vector<bool> rendered_;
  size_t next_ = 0;
  bool tails_done_ = false;
};
}  // namespace

Song parse_song(const json& j, int sample_rate) {
  ObjectReader r(j, "");
  r.allow_only({"tempo", "steps_per_beat", "volume", "instruments", "sections", "order", "comment"});
  Song song;
  song.sample_rate = sample_rate;
  song.tempo = r.number("tempo", song.tempo, 20, 400);
  song.steps_per_beat = static_cast<int>(r.number("steps_per_beat", 4, 1, 16));
  song.volume = r.number("volume", 1, 0, 4);

  if (!r.has("instruments")) r.fail("instruments", "missing");
  const json& instruments = audio_json::expect_object(r.get("instruments"), "instruments");
  if (instruments.size() > kMaxInstruments) r.fail("instruments", "more than " + std::to_string(kMaxInstruments));
  for (const auto& [name, value] : instruments.items())
    song.instruments.push_back(parse_instrument(name, value, "instruments." + name));
  if (song.instruments.empty()) r.fail("instruments", "a song needs at least one instrument");

  if (!r.has("sections")) r.fail("sections", "missing");
  const json& sections_json = audio_json::expect_object(r.get("sections"), "sections");
  if (sections_json.size() > kMaxSections) r.fail("sections", "more than " + std::to_string(kMaxSections));
  std::vector<std::pair<std::string, Section>> sections;
  for (const auto& [name, value] : sections_json.items())
    sections.emplace_back(name, parse_section(song, value, "sections." + name));

  if (!r.has("order")) r.fail("order", "missing");
  const json& order = r.get("order");
  json_check::expect_array(order, "order", kMaxOrder);
  if (order.empty()) r.fail("order", "expected a non-empty array of section names");
  // Tempo 96 with 4 steps per beat gives 60 / 96 / 4 = 0.15625 seconds. The lower limits of both
  // numbers keep the divisors above 0.
  const double seconds_per_step = 60.0 / song.tempo / song.steps_per_beat;
  size_t step = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    std::string at = "order[" + std::to_string(i) + "]";
    std::string name;
    float transpose = 0;
    if (order[i].is_string()) {
      name = order[i].get<std::string>();
    } else {
      ObjectReader entry(order[i], at);
      entry.allow_only({"section", "transpose"});
      name = entry.text("section", "");
      transpose = entry.number("transpose", 0, -24, 24);
    }
    auto found = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == name; });
    if (found == sections.end()) fail_at(at, "no section \"" + name + "\"");
    for (const Track& track : found->second.tracks)
      add_track_events(song, track, found->second.steps, step, transpose, seconds_per_step);
    step += found->second.steps;
    // Checked after each entry, so the message names the entry that crosses the limit.
    if (static_cast<double>(step) * seconds_per_step > kMaxSongSeconds)
      fail_at(at, "the song would last longer than " + std::to_string(static_cast<int>(kMaxSongSeconds)) + " seconds");
  }
  song.frames = static_cast<size_t>(std::llround(static_cast<double>(step) * seconds_per_step * sample_rate));
  // Events were added section by section and track by track, while render_until stops at the first
  // one that starts too late. The stable sort keeps events with equal starts in the order they
  // were added.
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.start_frame < b.start_frame; });
  return song;
}

std::shared_ptr<AudioClip> make_song_clip(const std::string& name, Song song) {
  const int rate = song.sample_rate;
  const size_t frames = song.frames;
  // The rate and frame count are read before this move empties the song. The lambda owns a share
  // of the Song, and each call makes a renderer with fresh progress.
  auto shared = std::make_shared<const Song>(std::move(song));
  return std::make_shared<AudioClip>(name, rate, frames, [shared] { return std::make_unique<SongRenderer>(shared); });
}

}  // namespace gc::music
