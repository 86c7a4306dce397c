#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/core/world.hpp"

namespace gc {
namespace {

std::vector<int> draws(int n = 8) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(random::range(0, 1000));
  return v;
}

TEST(RandomTest, BoundsFollowTheirConvention) {
  World world;
  random::seed(7);
  std::set<int> exclusive, inclusive;
  bool float_low = false, float_high = false;
  for (int i = 0; i < 20000; ++i) {
    exclusive.insert(random::range(8, 12));
    inclusive.insert(random::range_inclusive(1, 3));
    float f = random::range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    float_low = float_low || f < 2.001f;
    float_high = float_high || f > 2.999f;
  }
  EXPECT_EQ(exclusive, (std::set<int>{8, 9, 10, 11}));  // 12 is never drawn
  EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(float_low && float_high);
  EXPECT_EQ(random::range(5, 5), 5);  // an empty range gives its start
}

TEST(RandomTest, SameSeedSameDraws) {
  World world;
  random::seed(99);
  auto a = draws(50);
  random::seed(99);
  auto b = draws(50);
  random::seed(100);
  auto c = draws(50);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(random::current_seed(), 100u);
}

// Recorded input scripts replay only while a seed keeps giving the same draws: these are the
// draws every build so far has made.
TEST(RandomTest, SeededSequencesStayAsRecorded) {
  World world;
  EXPECT_EQ(draws(), (std::vector<int>{346, 521, 285, 954, 996, 45, 608, 236}));  // unseeded world
  random::seed(99);
  EXPECT_EQ(draws(), (std::vector<int>{671, 419, 445, 550, 639, 72, 93, 530}));
  random::seed(99);
  EXPECT_FLOAT_EQ(random::value(), 0.434544533f);
  EXPECT_FLOAT_EQ(random::range(2.0f, 3.0f), 2.98112154f);
  EXPECT_EQ(random::range_inclusive(1, 6), 2);
  EXPECT_EQ(random::next_u64(), 2568969875268252550ull);
}

TEST(RandomTest, EachWorldHasItsOwnGenerator) {
  std::vector<int> unseeded;
  {
    World first;
    unseeded = draws();
    random::seed(5);
    draws();  // leaves this world's generator reseeded and advanced
  }
  World second;
  EXPECT_EQ(random::current_seed(), RandomSource::kDefaultSeed);
  std::vector<int> seen = draws(4);
  {
    // A world made inside another draws from its own generator and leaves the outer one alone.
    World inner;
    EXPECT_EQ(draws(4), std::vector<int>(unseeded.begin(), unseeded.begin() + 4));
    random::seed(1);
    draws();
  }
  for (int d : draws(4)) seen.push_back(d);
  EXPECT_EQ(seen, unseeded);
}

// A run's seed is all its draws depend on: the seed shown for a run whose seed was drawn,
// given back as the next run's seed in another world that drew other things before, plays
// the same draws. And run seeds stay short enough to type.
TEST(RandomTest, ARunsSeedGivenBackPlaysTheSameDraws) {
  uint64_t shown = 0;
  std::vector<int> played;
  {
    World first;
    random::seed(5);
    EXPECT_EQ(random::run_seed(), std::nullopt);
    random::begin_run();  // the first run (no seed set for it: drawn)
    draws(3);
    shown = random::begin_run();  // the second run's seed, drawn from the first one's draws
    EXPECT_EQ(random::run_seed(), shown);
    EXPECT_LT(shown, RandomSource::kRunSeeds);
    played = draws();
  }
  World second;
  random::seed(77);
  draws(11);  // a hub walked differently
  World::current()->service<RandomSource>().set_next_run_seed(shown);
  EXPECT_EQ(random::begin_run(), shown);
  EXPECT_EQ(draws(), played);
  // The seed set is used once: the run after draws its own.
  EXPECT_NE(random::begin_run(), shown);
}

TEST(RandomTest, DrawingWithNoWorldIsRefused) {
  ASSERT_EQ(World::current(), nullptr);
  EXPECT_THROW(random::range(0, 10), std::logic_error);
  EXPECT_THROW(random::seed(3), std::logic_error);
}

}  // namespace
}  // namespace gc
