/*
 * Reads synthesizer patches from JSON and renders them by adding samples into a caller's float
 * buffer. render_patch plays the layers on top of each other, and render_layer takes each one
 * through pitch, oscillator, noise, filters, envelope and gain in that order. Lengths come from
 * envelope arithmetic that patch_length and render_layer share, so a buffer can be sized before
 * rendering. No state outlives a call, so the same patch, play and rate give the same samples.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/audio_json.hpp"

namespace gc::synth {
namespace {
constexpr double two_pi = 6.283185307179586;
constexpr size_t pitch_block = 16;  // samples between pitch updates (about 2.8 kHz)
using audio_json::ObjectReader;

// More than any sound needs; a sound is rendered whole, so its size must stay small.
constexpr size_t kMaxLayers = 16;
constexpr size_t kMaxArpeggioSteps = 32;

Waveform parse_waveform(const ObjectReader& r) {
  std::string name = r.text("waveform", "square");
  // The names must stand in the order of the Waveform enum, since the index is cast to it.
  static const char* const names[] = {"square", "saw", "triangle", "sine", "noise"};
  for (int i = 0; i < 5; ++i)
    if (name == names[i]) return static_cast<Waveform>(i);
  r.fail("waveform", "unknown waveform \"" + name + "\" (square, saw, triangle, sine or noise)");
}

Envelope parse_envelope(const json& j, const std::string& path) {
  ObjectReader r(j, path);
  r.allow_only({"attack", "decay", "sustain", "hold", "release"});
  Envelope e;
  e.attack = r.number("attack", e.attack, 0, 30);
  e.decay = r.number("decay", e.decay, 0, 30);
  e.sustain = r.number("sustain", e.sustain, 0, 1);
  e.hold = r.number("hold", e.hold, 0, 120);
  e.release = r.number("release", e.release, 0, 30);
  return e;
}

std::vector<float> parse_offsets(const json& j, const std::string& path) {
  json_check::expect_array(j, path, kMaxArpeggioSteps);
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i)
    out.push_back(json_check::number_as<float>(j[i], json_check::index(path, i), -60, 60));
  return out;
}

// Envelope level at t seconds after the start; `sustain_time` replaces the hold for notes.
float envelope_at(const Envelope& e, double sustain_time, double t) {
  // A stage of zero length fails its comparison and is skipped, so nothing is divided by 0. With
  // attack 0.005, decay 0.1 and sustain 0, the level at 0.055 s is 0.5 squared, 0.25.
  if (t < e.attack) return static_cast<float>(t / e.attack);
  t -= e.attack;
  if (t < e.decay) {
    double k = 1.0 - t / e.decay;  // falls along a curve, the way a struck string fades
    return static_cast<float>(e.sustain + (1.0 - e.sustain) * k * k);
  }
  t -= e.decay;
  if (t < sustain_time) return e.sustain;
  t -= sustain_time;
  if (e.release <= 0 || t >= e.release) return 0;
  double k = 1.0 - t / e.release;
  return static_cast<float>(e.sustain * k * k);
}

// Seconds spent at the sustain level. The held time includes attack and decay: 0.5 s held with
// attack 0.005 and decay 0.1 leaves 0.395. A shorter note still runs through both stages, so it
// can sound longer than it was held.
double sustain_time(const Envelope& e, double held) {
  if (e.sustain <= 0) return 0;  // a plucked or struck sound has died away by then
  if (held <= 0) return e.hold;
  return std::max(0.0, held - e.attack - e.decay);
}

double layer_length(const Layer& l, double held) {
  const Envelope& e = l.envelope;
  return l.delay + e.attack + e.decay + sustain_time(e, held) + e.release;
}

// Corrects the jump of a square or saw edge over one sample, against aliasing (polyBLEP).
double blep(double phase, double step) {
  // step is the phase's advance per sample. Just after the edge the correction climbs from -1 to
  // 0, just before it from 0 to 1. A saw at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double oscillator(Waveform w, double phase, double step, double duty) {
  switch (w) {
    case Waveform::square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += blep(phase, step);
      // The falling edge lies at duty, so the phase is shifted to bring that edge to 0, and its
      // correction is subtracted.
      double shifted = phase - duty;
      if (shifted < 0) shifted += 1.0;
      v -= blep(shifted, step);
      return v;
    }
    case Waveform::saw:
      return 2.0 * phase - 1.0 - blep(phase, step);
    case Waveform::triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Waveform::sine: {
      // A parabola corrected toward the sine; within 0.1 % of it and far cheaper.
      double x = phase < 0.5 ? phase * 2.0 : phase * 2.0 - 2.0;  // -1..1 over the period
      double y = 4.0 * x * (1.0 - std::fabs(x));
      return 0.225 * (y * std::fabs(y) - y) + y;
    }
    case Waveform::noise:
      return 0.0;
  }
  return 0.0;
}

// A small deterministic generator for noise: the same seed gives the same sound on every run.
struct NoiseSource {
  uint32_t state;
  // A state of 0 would stay 0 through the xor and shift steps, so a seed of 0 is replaced.
  explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

void render_layer(const Layer& l, const NotePlay& play, float gain, int rate, float* out, size_t out_frames,
                  size_t start, bool wrap) {
  const double held_sustain = sustain_time(l.envelope, play.held);
  const double length = layer_length(l, play.held) - l.delay;
  // The small allowance absorbs float error: 0.15f seconds at 44100 Hz comes to about 6615.0003
  // and would otherwise round up to 6616.
  const size_t frames = static_cast<size_t>(std::ceil(length * rate - 1e-3));
  size_t first = start + static_cast<size_t>(std::llround(l.delay * rate));
  if (!wrap && first >= out_frames) return;

  // Transpose counts only when the play brings a note and the layer is not fixed; otherwise the
  // layer's own frequency is used as it is.
  double base = (play.frequency > 0 && !l.fixed) ? play.frequency * std::exp2(l.transpose / 12.0) : l.frequency;
  const std::vector<float>& arp = play.arpeggio.empty() ? l.arpeggio : play.arpeggio;
  const bool steady = l.slide == 0 && l.vibrato_depth == 0 && (arp.empty() || l.arpeggio_rate <= 0);
  const double noise_share = l.waveform == Waveform::noise ? 1.0 : std::clamp<double>(l.noise, 0, 1);
  // Samples between noise values: a tone of 441 Hz at a rate of 44100 gives 100, and 1 means a new
  // value on each sample.
  const double noise_period = l.noise_tone > 0 ? rate / l.noise_tone : 1.0;
  // One-pole filter factors: 1 lets the signal through the low-pass unchanged, and 0 turns the
  // high-pass off.
  const double lp = l.lowpass > 0 ? 1.0 - std::exp(-two_pi * l.lowpass / rate) : 1.0;
  const double hp = l.highpass > 0 ? std::exp(-two_pi * l.highpass / rate) : 0.0;

  NoiseSource noise(play.seed);
  // The noise clock starts full, so a layer of steady pitch draws a noise value on its first
  // sample instead of opening with silence.
  double phase = 0, noise_clock = noise_period, noise_value = 0, low = 0, high_in = 0, high_out = 0;
  const double base_step = base / rate;
  double step = base_step;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Pitch moves slowly next to the sample rate: it is worked out every few samples.
    if (!steady && (i % pitch_block) == 0) {
      double semis = l.slide * t;
      if (l.vibrato_depth != 0) semis += l.vibrato_depth * std::sin(two_pi * l.vibrato_rate * t);
      if (!arp.empty() && l.arpeggio_rate > 0) semis += arp[static_cast<size_t>(t * l.arpeggio_rate) % arp.size()];
      // Held to half a cycle per sample, the most a sampled signal can carry.
      step = std::min(base * std::exp2(semis / 12.0) / rate, 0.5);
    }
    double v = 0;
    if (noise_share < 1.0) v = oscillator(l.waveform, phase, std::max(step, 1e-9), l.duty) * (1.0 - noise_share);
    if (noise_share > 0) {
      noise_clock += 1.0;
      // Pitched noise follows the slide too (a falling explosion rumble).
      const double period = steady ? noise_period : noise_period * base_step / std::max(step, 1e-9);
      if (noise_clock >= period) {
        // The remainder is carried over so that the average rate holds: a period of 2.5 samples
        // gives gaps of 2 and 3. A period below 1 still draws just one value per sample.
        noise_clock = std::fmod(noise_clock - period, std::max(period, 1.0));
        noise_value = noise.next();
      }
      v += noise_value * noise_share;
    }
    phase += step;
    phase -= std::floor(phase);
    low += (v - low) * lp;
    v = low;
    if (hp > 0) {
      high_out = hp * (high_out + v - high_in);
      high_in = v;
      v = high_out;
    }
    const double sample = v * envelope_at(l.envelope, held_sustain, t) * gain;
    size_t at = first + i;
    // When wrapping, first itself may lie beyond the end, and a long sound may go round more than
    // once, hence the modulo. An empty buffer leaves the loop before that could divide by 0.
    if (at >= out_frames) {
      if (!wrap || out_frames == 0) break;
      at %= out_frames;
    }
    // Added, not stored, because layers, chord notes and wrapped tails share the buffer. The sum
    // may pass 1; nothing here limits it.
    out[at] += static_cast<float>(sample);
  }
}
}  // namespace

// Eb5 is 4 - 1 = 3 semitones above C, so midi is (5 + 1) * 12 + 3 = 75, about 622.3 Hz. The letter
// may be lower case, and only the second character can be a flat sign, so "bb3" is B flat. A valid
// name gives a value above 0, which leaves 0 free to mean failure.
float note_frequency(const std::string& note) {
  if (note.size() < 2) return 0;
  static const int semis_of[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G against C
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semis = semis_of[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  if (i >= note.size()) return 0;
  int octave = 0;
  bool negative = false;
  if (note[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= note.size()) return 0;
  for (; i < note.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(note[i]))) return 0;
    octave = octave * 10 + (note[i] - '0');
    // Tested after each digit, so a long run of digits cannot overflow octave.
    if (octave > 10) return 0;
  }
  if (negative) octave = -octave;
  int midi = (octave + 1) * 12 + semis;  // C4 = 60, A4 = 69
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

Layer parse_layer(const json& j, const std::string& path) {
  ObjectReader r(j, path);
  Layer l;
  l.waveform = parse_waveform(r);
  if (r.has("note")) {
    std::string name = r.text("note", "");
    l.frequency = note_frequency(name);
    if (l.frequency <= 0) r.fail("note", "\"" + name + "\" is not a note name (like A4, C#3, Eb5)");
  }
  // The note's frequency is only the fallback here, so a "frequency" key wins when both are given.
  l.frequency = r.number("frequency", l.frequency, 1, 20000);
  l.fixed = r.flag("fixed", l.fixed);
  l.transpose = r.number("transpose", l.transpose, -60, 60);
  l.duty = r.number("duty", l.duty, 0.01f, 0.99f);
  l.slide = r.number("slide", l.slide, -480, 480);
  l.vibrato_depth = r.number("vibrato_depth", l.vibrato_depth, 0, 24);
  l.vibrato_rate = r.number("vibrato_rate", l.vibrato_rate, 0, 100);
  l.noise = r.number("noise", l.noise, 0, 1);
  l.noise_tone = r.number("noise_tone", l.noise_tone, 0, 44100);
  l.lowpass = r.number("lowpass", l.lowpass, 0, 20000);
  l.highpass = r.number("highpass", l.highpass, 0, 20000);
  if (r.has("arpeggio")) l.arpeggio = parse_offsets(r.get("arpeggio"), r.path_of("arpeggio"));
  l.arpeggio_rate = r.number("arpeggio_rate", l.arpeggio_rate, 0, 200);
  if (r.has("envelope")) l.envelope = parse_envelope(r.get("envelope"), r.path_of("envelope"));
  l.volume = r.number("volume", l.volume, 0, 4);
  l.delay = r.number("delay", l.delay, 0, 30);
  return l;
}

Patch parse_patch(const json& j, const std::string& path) {
  ObjectReader r(j, path);
  r.allow_only({"volume", "layers", "comment"});
  Patch p;
  p.volume = r.number("volume", p.volume, 0, 4);
  if (!r.has("layers")) r.fail("layers", "missing (a sound needs at least one layer)");
  const json& layers = r.get("layers");
  json_check::expect_array(layers, r.path_of("layers"), kMaxLayers);
  if (layers.empty()) r.fail("layers", "expected a non-empty array of layers");
  for (size_t i = 0; i < layers.size(); ++i) {
    std::string at = r.path_of("layers") + "[" + std::to_string(i) + "]";
    // parse_layer does not refuse unknown keys itself, so it is done here. A new layer field has
    // to be added both to this list and to parse_layer.
    ObjectReader(layers[i], at)
        .allow_only({"waveform", "note", "frequency", "fixed", "transpose", "duty", "slide", "vibrato_depth",
                     "vibrato_rate", "noise", "noise_tone", "lowpass", "highpass", "arpeggio", "arpeggio_rate",
                     "envelope", "volume", "delay"});
    p.layers.push_back(parse_layer(layers[i], at));
  }
  return p;
}

double patch_length(const Patch& patch, double held) {
  double length = 0;
  // Layers sound together, so the longest one, its delay included, sets the length.
  for (const Layer& l : patch.layers) length = std::max(length, layer_length(l, held));
  return length;
}

void render_patch(const Patch& patch, const NotePlay& play, int sample_rate, float* out, size_t out_frames,
                  size_t start, bool wrap) {
  uint32_t seed = play.seed;
  for (const Layer& l : patch.layers) {
    NotePlay layer_play = play;
    layer_play.seed = seed;
    // Each layer gets the next seed of a fixed sequence, so noise layers do not double each other
    // and a replay with the same seed still matches.
    seed = seed * 1664525u + 1013904223u;
    render_layer(l, layer_play, l.volume * patch.volume * play.volume, sample_rate, out, out_frames, start, wrap);
  }
}

size_t sound_frames(const Patch& patch, int sample_rate) {
  // Takes off the same allowance as render_layer, so float error does not add a stray frame.
  return static_cast<size_t>(std::ceil(patch_length(patch) * sample_rate - 1e-3));
}

std::vector<float> render_sound(const Patch& patch, int sample_rate) {
  std::vector<float> out(sound_frames(patch, sample_rate), 0.0f);
  render_patch(patch, NotePlay{}, sample_rate, out.data(), out.size(), 0, false);
  return out;
}

}  // namespace gc::synth
