// Note names, sound-file checking and the shape of rendered sound effects.
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gc {
namespace {

// Takes the largest distance from zero, so a negative swing counts as much as a positive one. An
// empty vector gives 0.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(NoteFrequency, NamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    float hz;
  };
  // C#4 and Db4 are two spellings of one pitch, and a small letter is accepted like a capital.
  const Case cases[] = {{"A4", 440.0f},    {"A3", 220.0f},  {"C4", 261.626f}, {"C#4", 277.183f},
                        {"Db4", 277.183f}, {"E2", 82.407f}, {"B5", 987.767f}, {"a4", 440.0f}};
  for (const Case& c : cases) EXPECT_NEAR(synth::note_frequency(c.name), c.hz, 0.01f) << c.name;
  // A bad name gives exactly 0 and no exception, so 0 is the value a caller has to check for. A
  // missing octave, a missing letter and a second octave digit are all refused.
  for (const char* bad : {"", "H4", "C", "C#", "4", "Cx4", "C44"}) EXPECT_EQ(synth::note_frequency(bad), 0.0f) << bad;
}

TEST(SynthParse, MistakesNameTheFieldAndTheReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"layers": [{"waveform": "squre"}]})", "layers[0].waveform: unknown waveform \"squre\""},
      {R"({"layers": [{"wavefrom": "sine"}]})", "layers[0]: unknown key \"wavefrom\""},
      {R"({"layers": [{"duty": 2}]})", "layers[0].duty: 2 is outside 0.01 to 0.99"},
      {R"({"layers": [{"envelope": {"attack": "fast"}}]})",
       "layers[0].envelope.attack: expected a number, got a string"},
      {R"({"layers": [{"note": "H4"}]})", "layers[0].note: \"H4\" is not a note name"},
      {R"({"layers": []})", "layers: expected a non-empty array"},
      {R"({"volume": 0.5})", "layers: missing"},
      {R"({"layers": [{}, {"arpeggio": [0, "x"]}]})", "layers[1].arpeggio[1]: expected a number"},
      {R"([1, 2])", "expected an object, got an array"},
  };
  // The message is searched for within what(), so text around it may change, but the field path,
  // with its indexes counted from 0, and the reason may not.
  for (const Case& c : cases) {
    try {
      synth::parse_patch(json::parse(c.text), "");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SynthRender, LengthFollowsTheEnvelopeAndDelay) {
  synth::Patch p = synth::parse_patch(json::parse(R"({"layers": [
      {"envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.5, "hold": 0.3, "release": 0.4}},
      {"delay": 0.5, "envelope": {"attack": 0, "decay": 0.1, "sustain": 0.2, "hold": 0.3, "release": 0.1}}]})"),
                                      "");
  // The sound is as long as its longest layer, counted from the start of the sound. Here both come
  // to 1.0 s: 0.1 + 0.2 + 0.3 + 0.4, and 0.5 + 0 + 0.1 + 0.3 + 0.1.
  EXPECT_NEAR(synth::patch_length(p), 1.0, 1e-6);
  // A held note replaces the hold by what remains of its length after attack and decay.
  EXPECT_NEAR(synth::patch_length(p, 2.0), 0.5 + 0.1 + 1.9 + 0.1, 1e-6);
  // A sound with no sustain level has died away before the hold: the hold adds nothing.
  p.layers[1].envelope.sustain = 0;
  // The second layer no longer decides the length, which was 2.6 s. The first one does: 0.1 + 0.2
  // + 1.7 + 0.4 = 2.4 s.
  EXPECT_NEAR(synth::patch_length(p, 2.0), 2.4, 1e-6);
  // With no held length the layers' own holds apply again: the first layer still lasts 1.0 s,
  // which is 1000 frames at this rate.
  EXPECT_EQ(synth::render_sound(p, 1000).size(), 1000u);
}

TEST(SynthRender, EveryWaveformSoundsWithinFullScale) {
  for (const char* wave : {"square", "saw", "triangle", "sine", "noise"}) {
    json j = json::parse(R"({"layers": [{"envelope": {"attack": 0.01, "decay": 0.1, "sustain": 1, "hold": 0.1}}]})");
    j["layers"][0]["waveform"] = wave;
    std::vector<float> s = synth::render_sound(synth::parse_patch(j, ""), 44100);
    EXPECT_GT(peak(s), 0.5f) << wave;
    // The limit is a little over 1, so a waveform may overshoot full scale slightly, while the
    // lower limit above catches one that renders as silence.
    EXPECT_LE(peak(s), 1.1f) << wave;
    EXPECT_EQ(s.front(), 0.0f) << wave;  // the attack starts from silence: no click
  }
}

TEST(SynthRender, SineHasThePitchOfItsNote) {
  synth::Patch p = synth::parse_patch(
      json::parse(
          R"({"layers": [{"waveform": "sine", "note": "A4", "envelope": {"attack": 0, "decay": 0, "sustain": 1, "hold": 1, "release": 0}}]})"),
      "");
  std::vector<float> s = synth::render_sound(p, 44100);
  int rising = 0;
  // Each cycle crosses zero upwards once, so over one second the count is the frequency in Hz. A
  // crossing cut off at either end may be missed, hence the tolerance of 1.
  for (size_t i = 1; i < s.size(); ++i) rising += (s[i - 1] < 0 && s[i] >= 0);
  EXPECT_NEAR(rising, 440, 1);
}

TEST(SynthRender, SlideMovesThePitch) {
  // One octave up per second: over one second the mean pitch is between 440 and 880.
  synth::Patch p = synth::parse_patch(
      json::parse(
          R"({"layers": [{"waveform": "sine", "note": "A4", "slide": 12, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "hold": 1, "release": 0}}]})"),
      "");
  std::vector<float> s = synth::render_sound(p, 44100);
  int rising = 0;
  for (size_t i = 1; i < s.size(); ++i) rising += (s[i - 1] < 0 && s[i] >= 0);
  // The slide is in semitones a second, so 12 doubles the pitch in one second. The integral is 440
  // / ln 2, about 634.8 cycles.
  EXPECT_NEAR(rising, 440.0 / std::log(2.0), 2);  // integral of 440 * 2^t over [0, 1]
}

TEST(SynthRender, SameSeedSameNoise) {
  synth::Patch p = synth::parse_patch(json::parse(R"({"layers": [{"waveform": "noise"}]})"), "");
  // The two renders must be equal sample for sample. The patch names no seed, so the noise used by
  // default has to be repeatable too.
  EXPECT_EQ(synth::render_sound(p, 22050), synth::render_sound(p, 22050));
}

}  // namespace
}  // namespace gc
