// The avatar's arithmetic: hits against shield and health, the experience label, the weapon's
// draw order, bar easing and the dash's way around walls.
#include "player/player_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace player_rules {
namespace {

TEST(PlayerRulesTest, ShieldTakesTheHitBeforeHealth) {
  struct Case {
    float health, shield, dmg, health_after, shield_after;
  };
  for (Case c : {Case{100, 20, 10, 100, 10},   // the shield holds it all
                 Case{100, 20, 20, 100, 0},    // exactly used up: still the shield alone
                 Case{100, 20, 30, 90, 0},     // the rest goes to health
                 Case{5, 0, 50, 0, 0},         // health floors at 0
                 Case{50, 0, 2.5f, 47.5f, 0},  // fractions are kept
                 Case{40, 0.5f, 1, 39.5f, 0}}) {
    Vitals after = take_hit({c.health, c.shield}, c.dmg);
    EXPECT_FLOAT_EQ(after.health, c.health_after) << c.health << " " << c.shield << " " << c.dmg;
    EXPECT_FLOAT_EQ(after.shield, c.shield_after) << c.health << " " << c.shield << " " << c.dmg;
  }
}

TEST(PlayerRulesTest, ExpLabelShowsRunOrBankRoundedHalfToEven) {
  EXPECT_EQ(exp_label(false, 99, 250.4f), "EXP: 250");
  EXPECT_EQ(exp_label(true, 12.6f, 250.4f), "EXP: +13");
  EXPECT_EQ(exp_label(true, 12.5f, 0), "EXP: +12");
  EXPECT_EQ(exp_label(true, 13.5f, 0), "EXP: +14");
  EXPECT_EQ(exp_label(false, 0, 0.5f), "EXP: 0");
}

TEST(PlayerRulesTest, LabelsSaturateInsteadOfWrappingPastTheIntRange) {
  struct Case {
    float value;
    const char* shown;
  };
  for (Case c : {Case{2147483520.0f, "2147483520"},  // the largest float below 2^31
                 Case{2147483648.0f, "2147483647"},  // 2^31 itself
                 Case{1e10f, "2147483647"}, Case{3.4e38f, "2147483647"}, Case{INFINITY, "2147483647"},
                 Case{-1e10f, "-2147483648"}, Case{NAN, "0"}}) {
    EXPECT_EQ(exp_label(false, 0, c.value), std::string("EXP: ") + c.shown) << c.value;
    EXPECT_EQ(exp_label(true, c.value, 0), std::string("EXP: +") + c.shown) << c.value;
  }
}

TEST(PlayerRulesTest, BarRatioStaysWithinTheFrame) {
  struct Case {
    float value, max, ratio;
  };
  for (Case c :
       {Case{50, 100, 0.5f}, Case{100, 100, 1}, Case{150, 100, 1}, Case{1e9f, 100, 1}, Case{INFINITY, 100, 1},
        Case{-5, 100, 0}, Case{NAN, 100, 0}, Case{10, 0, 0}, Case{10, -3, 0}, Case{10, NAN, 0}, Case{1e-30f, 1e30f, 0}})
    EXPECT_FLOAT_EQ(bar_ratio(c.value, c.max), c.ratio) << c.value << " / " << c.max;
}

TEST(PlayerRulesTest, WeaponGoesBehindOnlyWalkingUpWithoutRightward) {
  struct Case {
    float move, forward;
    int order;
  };
  for (Case c : {Case{-1, 1, 3}, Case{0, 1, 3}, Case{0.005f, 1, 3}, Case{1, 1, 5}, Case{0.01f, 1, 5}, Case{0, -1, 5},
                 Case{0, 0, 5}, Case{-1, 0, 5}, Case{-1, -1, 5}})
    EXPECT_EQ(gun_sorting_order(c.move, c.forward), c.order) << c.move << " " << c.forward;
}

TEST(PlayerRulesTest, VitalBarEasesAndFinishesOnlyWhenFull) {
  const float dt = 1.0f / 60;
  BarStep half = step_vital_bar({1, 1, 1}, 0.5f, dt);
  EXPECT_NEAR(half.scale.x, 1 - 0.5f / 6, 1e-6);
  EXPECT_FALSE(half.finished);
  // At a steady half the bar keeps being refreshed and never finishes.
  gc::Vec3 s{1, 1, 1};
  for (int i = 0; i < 600; ++i) {
    BarStep st = step_vital_bar(s, 0.5f, dt);
    ASSERT_FALSE(st.finished);
    s = st.scale;
  }
  EXPECT_NEAR(s.x, 0.5f, 1e-4);
  // Refilling: finished the first time x is within 0.001 of 1.
  int steps = 0;
  for (BarStep st{s, false}; !st.finished; ++steps) {
    st = step_vital_bar(st.scale, 1, dt);
    ASSERT_LT(steps, 1000);
    if (st.finished) {
      EXPECT_GE(st.scale.x, 0.999f);
    }
  }
  EXPECT_GT(steps, 10);
  // y and z are driven back to 1.
  EXPECT_NEAR(step_vital_bar({0.5f, 0.2f, 3}, 0.5f, 0.1f).scale.y, 1, 1e-6);
  EXPECT_NEAR(step_vital_bar({0.5f, 0.2f, 3}, 0.5f, 0.1f).scale.z, 1, 1e-6);
  // A factor above 1 is clamped: no overshoot on a long frame.
  EXPECT_FLOAT_EQ(step_vital_bar({0, 1, 1}, 0.7f, 0.5f).scale.x, 0.7f);
  // The finishing step eases once more toward full by dt * 4, after the dt * 10 step:
  // y goes 0.5 -> 0.75 (factor 0.5) -> 0.8 (factor 0.2).
  BarStep last = step_vital_bar({0.9995f, 0.5f, 1}, 1, 0.05f);
  EXPECT_TRUE(last.finished);
  EXPECT_NEAR(last.scale.y, 0.8f, 1e-6);
}

TEST(PlayerRulesTest, DashBarFinishesOnceFull) {
  EXPECT_FALSE(step_dash_bar({0.9f, 1, 1}, 0.99f, 0.1f).finished);
  BarStep full = step_dash_bar({0.99f, 1, 1}, 1.2f, 0.1f);
  EXPECT_TRUE(full.finished);
  EXPECT_GE(full.scale.x, 1);
  // Past full: toward the ratio by dt * 10 (x 1.095, y 0.75), then toward (1, 1, 1) by dt * 4.
  BarStep over = step_dash_bar({0.99f, 0.5f, 1}, 1.2f, 0.05f);
  EXPECT_TRUE(over.finished);
  EXPECT_NEAR(over.scale.x, 1.076f, 1e-5);
  EXPECT_NEAR(over.scale.y, 0.8f, 1e-6);
}

TEST(PlayerRulesTest, OnlyWallLikeTagsBlockADash) {
  for (const char* t : {"wall", "gate", "up_door", "down_door", "left_door", "right_door", "wall_door"})
    EXPECT_TRUE(blocks_dash(t)) << t;
  for (const char* t : {"Player", "enemy", "door", "floor", "Untagged", "cam_switch", "Wall", ""})
    EXPECT_FALSE(blocks_dash(t)) << t;
}

TEST(PlayerRulesTest, BlockedDiagonalDashSlidesHorizontalFirst) {
  const gc::Vec3 diagonal = gc::Vec3{1, 1, 0}.normalized();
  std::vector<gc::Vec3> asked;
  auto only = [&](gc::Vec3 free_dir) {
    return [&asked, free_dir](gc::Vec3 d) {
      asked.push_back(d);
      return d == free_dir;
    };
  };
  // Both axes free: horizontal wins.
  auto both = [&](gc::Vec3 d) {
    asked.push_back(d);
    return d.x == 0 || d.y == 0;
  };
  EXPECT_EQ(dash_direction(diagonal, both), (gc::Vec3{1, 0, 0}));
  asked.clear();
  EXPECT_EQ(dash_direction(diagonal, only({0, 1, 0})), (gc::Vec3{0, 1, 0}));
  EXPECT_EQ(asked.size(), 3u);
  asked.clear();
  EXPECT_EQ(dash_direction(diagonal, only(diagonal)), diagonal);
  EXPECT_EQ(asked.size(), 1u);
  asked.clear();
  EXPECT_FALSE(dash_direction(diagonal, only({5, 5, 5})).has_value());
  // A straight dash has no horizontal part to fall back on.
  asked.clear();
  EXPECT_FALSE(dash_direction({0, -1, 0}, only({5, 5, 5})).has_value());
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(dash_direction(gc::Vec3{-3, 4, 0}.normalized(), only({-1, 0, 0})), (gc::Vec3{-1, 0, 0}));
}

TEST(PlayerRulesTest, HeadingIsCounterClockwiseFromPlusX) {
  struct Case {
    gc::Vec2 d;
    float deg;
  };
  for (Case c : {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270}, Case{{-1, -1}, 225},
                 Case{{1, -1}, 315}})
    EXPECT_NEAR(heading_degrees(c.d), c.deg, 1e-4) << c.d.x << "," << c.d.y;
}

}  // namespace
}  // namespace player_rules
