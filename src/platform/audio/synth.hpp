#pragma once
// The sound-effect synthesizer. A patch is one or more layers, each an oscillator (square,
// saw, triangle, sine or noise) with an ADSR envelope, pitch slide, vibrato, an arpeggio, a
// share of mixed-in noise and simple filters. Sound files (assets/sounds/NAME.json) are patches;
// music instruments are patches played at the pitch and length of each note.
//
//   { "volume": 0.8,
//     "layers": [ { "waveform": "noise", "envelope": { "attack": 0, "decay": 0.15 } },
//                 { "waveform": "sine", "frequency": 120, "slide": -30 } ] }
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"  // reflection.hpp needs it complete
#include "platform/core/reflection.hpp"

namespace gc::synth {

enum class Waveform { square, saw, triangle, sine, noise };

struct Envelope {
  float attack = 0.005f;  // seconds from 0 to full
  float decay = 0.1f;     // seconds from full down to the sustain level
  float sustain = 0.0f;   // level held after the decay, 0..1
  float hold = 0.0f;      // seconds the sustain level is held (a note holds it for its length)
  float release = 0.05f;  // seconds from the sustain level to silence
};

struct Layer {
  Waveform waveform = Waveform::square;
  float frequency = 440;        // Hz; in an instrument the note gives it unless `fixed`
  bool fixed = false;           // an instrument layer that ignores the note (drum noise)
  float transpose = 0;          // semitones against the note (instrument layers)
  float duty = 0.5f;            // square: share of the period spent high
  float slide = 0;              // semitones per second (negative falls)
  float vibrato_depth = 0;      // semitones
  float vibrato_rate = 0;       // Hz
  float noise = 0;              // 0..1 share of noise mixed into the oscillator
  float noise_tone = 0;         // Hz at which the noise changes value; 0 = white noise
  float lowpass = 0;            // Hz, 0 = off
  float highpass = 0;           // Hz, 0 = off
  std::vector<float> arpeggio;  // semitone offsets stepped through at arpeggio_rate
  float arpeggio_rate = 0;      // steps per second
  Envelope envelope;
  float volume = 1;
  float delay = 0;  // seconds of silence before the layer starts
};

struct Patch {
  std::vector<Layer> layers;
  float volume = 1;
};

// "A4" = 440 Hz; also "C#3", "Eb5". Returns 0 for anything that is not a note name.
float note_frequency(const std::string& note);

// Reads a patch object; the errors name `path` and the field ("layers[0].duty: ...").
Patch parse_patch(const json& j, const std::string& path);
// Reads the layer fields only (used by instruments for their extra keys too).
Layer parse_layer(const json& j, const std::string& path);

// Seconds the patch sounds when its note is held for `held` seconds (0: as its envelope says).
double patch_length(const Patch& patch, double held = 0);

struct NotePlay {
  float frequency = 0;          // Hz of the note (pitched layers); 0 keeps each layer's own
  double held = 0;              // seconds the note is held; 0: the envelope's own hold
  std::vector<float> arpeggio;  // when set, replaces the layers' arpeggio
  float volume = 1;
  uint32_t seed = 1;  // noise seed: the same seed gives the same samples
};

// Adds one play of the patch into out[start ...]; with wrap, what passes the end continues at
// the start of out (a seamless loop), otherwise it is cut.
void render_patch(const Patch& patch, const NotePlay& play, int sample_rate, float* out, size_t out_frames,
                  size_t start, bool wrap);

// Frames of a whole sound effect played on its own.
size_t sound_frames(const Patch& patch, int sample_rate);
// A whole sound effect rendered on its own.
std::vector<float> render_sound(const Patch& patch, int sample_rate);

}  // namespace gc::synth
