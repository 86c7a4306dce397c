#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace gc {
namespace {

TEST(RandomTest, BoundsFollowTheirConvention) {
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
  auto draws = [] {
    std::vector<int> v;
    for (int i = 0; i < 50; ++i) v.push_back(random::range(0, 1000));
    return v;
  };
  random::seed(99);
  auto a = draws();
  random::seed(99);
  auto b = draws();
  random::seed(100);
  auto c = draws();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace gc
