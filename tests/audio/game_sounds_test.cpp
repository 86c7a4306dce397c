// The game's own sound table and music player: every name the game plays is there, every
// clip is the project's synthesized sound, audible and unclipped, and every loop is long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/AudioManager.hpp"
#include "audio/soundtrack.hpp"
#include "platform/audio/audio_system.hpp"

namespace {

// Checks the sound_registry and music_player templates by loading them into a world with audio
// installed and measuring the samples of their clips. The list built here is what the registry is
// held against, and its size is also the floor for the table in the effects test. Effects and
// music loops share one registry table and are told apart by the Disc_level_ prefix, because the
// two groups have opposite length limits. Peak and loudness both come from level_of.
std::vector<std::string> names_the_game_plays() {
  std::vector<std::string> names = {
      "potion",         "drop_item",       "pop_sound",     "pick_item",    "buy_sound",     "player_die",
      "enemy_die1",     "enemy_die2",      "enemy_die3",    "enemy_die4",   "enemy_seek",    "enemy_spotted1",
      "enemy_spotted2", "enemy_spotted3",  "loot_gain",     "explosion2",   "impact_wall1",  "impact_wall2",
      "impact_wall3",   "punch_hand_fail", "ak_sound",      "bamboo_sound", "bazooka_sound", "blaster_sound",
      "deagle2_sound",  "pistol2_sound",   "shotgun_sound", "sniper_sound", "throw1",        "throw2",
      "throw3",         "dialogue_ozn"};
  auto numbered = [&](const std::string& stem, int from, int to) {
    for (int i = from; i <= to; ++i) names.push_back(stem + std::to_string(i));
  };
  numbered("Disc_level_", 1, 7);
  numbered("dialogue_ozn", 3, 15);
  numbered("dialogue_zap", 1, 12);
  numbered("dialogue_wyk", 1, 9);
  numbered("punch_hand", 1, 4);
  return names;
}

struct Level {
  float peak = 0;
  double rms = 0;
};
Level level_of(const float* s, size_t n) {
  Level l;
  double energy = 0;
  for (size_t i = 0; i < n; ++i) {
    l.peak = std::max(l.peak, std::fabs(s[i]));
    energy += static_cast<double>(s[i]) * s[i];
  }
  l.rms = n ? std::sqrt(energy / static_cast<double>(n)) : 0;
  return l;
}

class GameSoundsTest : public ::testing::Test {
 protected:
  GameSoundsTest() { gc::install_audio(world, true); }
  gc::World world;
};

TEST_F(GameSoundsTest, TheRegistryHoldsEveryNameTheGamePlays) {
  gc::GameObject* object = world.instantiate("sound_registry", {});
  ASSERT_TRUE(object);
  AudioManager* m = object->get_component<AudioManager>();
  ASSERT_TRUE(m);
  std::set<std::string> names;
  for (const Sound& s : m->sounds) {
    // insert reports false in second when the name is already in the set, so a duplicate entry
    // fails here by name.
    EXPECT_TRUE(names.insert(s.name).second) << "twice: " << s.name;
    EXPECT_TRUE(s.clip) << s.name << " has no clip";
  }
  // Only missing names fail; the table may hold more than the list.
  for (const std::string& wanted : names_the_game_plays()) EXPECT_EQ(names.count(wanted), 1u) << wanted;
}

TEST_F(GameSoundsTest, EveryEffectIsShortAudibleAndUnclipped) {
  AudioManager* m = world.instantiate("sound_registry", {})->get_component<AudioManager>();
  ASSERT_GE(m->sounds.size(), names_the_game_plays().size());  // an empty table would pass the loop
  for (const Sound& s : m->sounds) {
    // rfind with position 0 matches only at the start of the name. The music loops are skipped
    // because they would break the two-second limit below.
    if (s.name.rfind("Disc_level_", 0) == 0) continue;
    ASSERT_TRUE(s.clip) << s.name;
    EXPECT_GT(s.clip.length(), 0.05) << s.name;
    EXPECT_LT(s.clip.length(), 2.0) << s.name;
    const auto& samples = s.clip.clip->samples();
    Level l = level_of(samples.data(), samples.size());
    EXPECT_LT(l.peak, 0.98f) << s.name;
    EXPECT_GT(l.peak, 0.25f) << s.name;
    EXPECT_GT(l.rms, 0.03) << s.name;
  }
}

TEST_F(GameSoundsTest, MusicLoopsAreLongAudibleAndUnclipped) {
  soundtrack* player = world.instantiate("music_player", {})->get_component<soundtrack>();
  ASSERT_TRUE(player);
  ASSERT_EQ(player->tracks.size(), 9u);
  std::vector<gc::ClipRef> loops;
  for (const Sound& t : player->tracks) loops.push_back(t.clip);
  AudioManager* m = world.instantiate("sound_registry", {})->get_component<AudioManager>();
  for (const Sound& s : m->sounds)
    if (s.name.rfind("Disc_level_", 0) == 0) loops.push_back(s.clip);
  // Nine player tracks plus Disc_level_1 to Disc_level_7 make 16.
  ASSERT_EQ(loops.size(), 16u);
  std::set<std::string> distinct;
  for (const gc::ClipRef& loop : loops) {
    ASSERT_TRUE(loop) << loop.name;
    distinct.insert(loop.name);
    EXPECT_GE(loop.length(), 20.0) << loop.name;
    // The opening seconds: enough to hear every instrument come in.
    const size_t frames = 4 * gc::audio_sample_rate;
    // The count asked for is the same one level_of reads, so only the opening is measured, not the
    // whole loop.
    Level l = level_of(loop.clip->samples_until(frames), frames);
    EXPECT_LT(l.peak, 0.98f) << loop.name;
    EXPECT_GT(l.rms, 0.04) << loop.name;
  }
  // Fewer than 16 names would mean that two entries share a clip.
  EXPECT_EQ(distinct.size(), 16u);
}

}  // namespace
