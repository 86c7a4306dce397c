// Note patterns: song length, checking, and rendering on demand.
#include "platform/audio/music.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace gc {
namespace {

// The pattern goes inside the quotes of the JSON text and order goes in as bare JSON, so order has
// to be a whole array. With no order given, section A plays once.
json song_json(const std::string& lead, const std::string& order = R"(["A"])") {
  return json::parse(R"({"tempo": 120, "steps_per_beat": 2,
    "instruments": {"lead": {"layers": [{"waveform": "triangle", "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.3}}]},
                    "kick": {"drum": true, "note": "C2", "layers": [{"waveform": "sine", "slide": -24}]}},
    "sections": {"A": {"lead": ")" +
                     lead + R"(", "kick": "x ."}}, "order": )" + order + "}");
}

TEST(Music, LengthComesFromTempoAndSteps) {
  // 120 beats a minute, two steps a beat: a step is 0.25 s; 8 steps twice is 4 s.
  music::Song song =
      music::parse_song(song_json("C4 - E4 . | G4 - - C5", R"(["A", {"section": "A", "transpose": 5}])"), 1000);
  // The bar sign takes no step: each half of the pattern has four. At 1000 frames a second, 16
  // steps of 0.25 s make 4000 frames.
  EXPECT_EQ(song.frames, 4000u);
  EXPECT_NEAR(song.length(), 4.0, 1e-9);
}

TEST(Music, NotesHoldAndShortTracksRepeat) {
  music::Song song = music::parse_song(song_json("C4 - - E4+G4"), 1000);
  // The kick "x ." repeats over the four steps: two hits; the lead makes two events.
  int kicks = 0, leads = 0;
  // An event holds an index into song.instruments, not a name. The chord E4+G4 is one event with
  // two frequencies, so it adds one to leads, not two.
  for (const auto& e : song.events) (song.instruments[e.instrument].name == "kick" ? kicks : leads)++;
  EXPECT_EQ(kicks, 2);
  EXPECT_EQ(leads, 2);
  const auto& first = *std::find_if(song.events.begin(), song.events.end(),
                                    [&](const auto& e) { return song.instruments[e.instrument].name == "lead"; });
  // C4 and the two dashes after it cover three steps of 0.25 s, so the note is held for 0.75 s.
  EXPECT_NEAR(first.held, 0.75, 1e-9);
  EXPECT_NEAR(first.frequencies.at(0), 261.63f, 0.01f);
}

TEST(Music, TransposeMovesNotesButNotDrums) {
  music::Song song = music::parse_song(song_json("A4", R"([{"section": "A", "transpose": 12}])"), 1000);
  for (const auto& e : song.events) {
    // The kick stays at C2, 65.41 Hz; moved up an octave like the lead it would be 130.81 Hz. The
    // lead goes from A4, 440 Hz, to 880 Hz.
    if (song.instruments[e.instrument].drum)
      EXPECT_NEAR(e.frequencies[0], 65.41f, 0.01f);
    else
      EXPECT_NEAR(e.frequencies[0], 880.0f, 0.01f);
  }
}

TEST(Music, MistakesNameTheFieldAndStep) {
  struct Case {
    json song;
    const char* message;
  };
  json unknown_instrument = song_json("C4");
  unknown_instrument["sections"]["A"]["flute"] = "C4";
  json no_order = song_json("C4");
  no_order.erase("order");
  // Steps count from 1 and a dash counts as one, so H4 after "C4 -" is step 3. In a chord only the
  // bad note is quoted, not the whole step.
  const Case cases[] = {
      {song_json("C4 - H4 ."), "sections.A.lead: step 3: \"H4\" is not a note"},
      {song_json("C4 E4+Q2"), "sections.A.lead: step 2: \"Q2\" is not a note"},
      {song_json("C4", R"(["B"])"), "order[0]: no section \"B\""},
      {song_json("|"), "sections.A.lead: the pattern has no steps"},
      {unknown_instrument, "sections.A.flute: no instrument of that name"},
      {no_order, "order: missing"},
  };
  for (const Case& c : cases) {
    try {
      music::parse_song(c.song);
      // Without this line a song that parses with no error would pass the test unnoticed.
      ADD_FAILURE() << "accepted " << c.song.dump();
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Music, RenderingInPiecesGivesTheSameLoop) {
  json j = song_json("C4 - E4 . | G4 - - C5", R"(["A", "A"])");
  auto whole = music::make_song_clip("whole", music::parse_song(j));
  auto pieces = music::make_song_clip("pieces", music::parse_song(j));
  EXPECT_EQ(pieces->rendered_frames(), 0u);  // nothing is made before it is needed
  // Requests end at uneven places, not on step borders. The last one may fall short of the end;
  // samples() below has to complete the clip before the comparison, which is exact, not within a
  // tolerance.
  for (size_t at = 0; at < pieces->frames(); at += 777) pieces->samples_until(at);
  EXPECT_EQ(whole->samples(), pieces->samples());
}

TEST(Music, TheLastNoteRingsOnIntoTheStartOfTheLoop) {
  // The only note is the last step; its release continues past the loop end, at the start.
  music::Song song = music::parse_song(json::parse(R"({"tempo": 120, "steps_per_beat": 1,
      "instruments": {"pad": {"layers": [{"waveform": "sine", "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.4}}]}},
      "sections": {"A": {"pad": ". . . A4"}}, "order": ["A"]})"),
                                       1000);
  // At 1000 frames a second the loop is 2000 frames and A4 starts at frame 1500. Its 400 frames of
  // release wrap round to frames 0 to 399. The first step is a rest, so sound in the first 100
  // frames can only come from that release.
  auto clip = music::make_song_clip("ring", song);
  const auto& s = clip->samples();
  float start_energy = 0;
  for (size_t i = 0; i < 100; ++i) start_energy += std::fabs(s[i]);
  EXPECT_GT(start_energy, 1.0f);
}

}  // namespace
}  // namespace gc
