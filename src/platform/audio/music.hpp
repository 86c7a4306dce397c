#pragma once
// Music as note patterns (assets/music/NAME.json), rendered into a looping clip as it plays.
//
//   { "tempo": 96, "steps_per_beat": 4, "volume": 0.8,
//     "instruments": { "bass": { "layers": [ { "waveform": "triangle" } ] },
//                      "kick": { "drum": true, "note": "C2", "layers": [ ... ] } },
//     "sections": { "A": { "bass": "A2 - - - | E2 - - - ", "kick": "x . . . x . . ." } },
//     "order": [ "A", "A", { "section": "A", "transpose": 5 } ] }
//
// A pattern is a line of steps: a note ("C4", "F#3"), a chord ("A3+C4+E4"), "x" (the
// instrument's own note, for drums), "-" (the previous note goes on) or "." (silence); "|"
// only marks bars for the reader. A track shorter than its section repeats to fill it. The
// song loops: notes sounding past the end go on at the start.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth.hpp"

namespace gc::music {

struct Instrument {
  std::string name;
  synth::Patch patch;
  float note_frequency = 261.63f;  // what "x" plays
  bool drum = false;               // not moved by a section's transpose
  float arpeggiate = 0;            // > 0: chords are played as arpeggios at this many notes per second
};

struct NoteEvent {
  size_t start_frame = 0;
  double held = 0;  // seconds
  size_t instrument = 0;
  std::vector<float> frequencies;  // one for a note, several for a chord
  uint32_t seed = 1;
};

struct Song {
  float tempo = 120;
  int steps_per_beat = 4;
  float volume = 1;
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> events;  // by start frame
  size_t frames = 0;              // length of one loop
  int sample_rate = audio_sample_rate;
  double length() const { return static_cast<double>(frames) / sample_rate; }
};

// Reads a music file's JSON; errors name the field and step ("sections.A.lead: step 5: ...").
Song parse_song(const json& j, int sample_rate = audio_sample_rate);

// A clip that renders the song as its samples are needed.
std::shared_ptr<AudioClip> make_song_clip(const std::string& name, Song song);

}  // namespace gc::music
