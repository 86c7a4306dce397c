// A gate's detail text shows only for the gate the avatar is nearest, and only within reach;
// the texts keep their words either way.
#include "flow/GateDetail.hpp"

#include <gtest/gtest.h>

#include <array>

#include "common/tags.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace {

TEST(GateDetail, OnlyTheNearestGateWithinReachShowsItsText) {
  struct Case {
    const char* where;
    bool avatar;
    gc::Vec2 at;
    int shown;  // index of the label shown, -1 for none
  };
  // Three labels 3 units apart on a row, as the hub's gates stand; reach 2.
  const Case cases[] = {
      {"at the first", true, {0, 0}, 0},
      {"nearer the second", true, {1.6f, 0.5f}, 1},
      {"exactly between two: the first found", true, {1.5f, 0}, 0},
      {"beyond every reach", true, {3, 4}, -1},
      {"no avatar at all", false, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    gc::World world;
    std::array<gc::Text*, 3> texts{};
    for (int i = 0; i < 3; ++i) {
      gc::GameObject* label = world.create_object("Unlock");
      label->transform().set_position({3.0f * i, 0, 0});
      texts[i] = label->add_component<gc::Text>();
      texts[i]->text = "Complete level " + std::to_string(i);
      label->add_component<GateDetail>()->reach = 2;
    }
    if (c.avatar) {
      gc::GameObject* avatar = world.create_object("Player");
      avatar->set_tag(tags::Player);
      avatar->transform().set_position({c.at.x, c.at.y, 0});
    }
    world.step_frame();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(texts[i]->enabled(), i == c.shown) << "label " << i;
      EXPECT_EQ(texts[i]->text, "Complete level " + std::to_string(i)) << "the words stay";
    }
  }
}

TEST(GateDetail, TheTextFollowsTheAvatarAlongTheRow) {
  gc::World world;
  gc::GameObject* left = world.create_object("Left");
  auto* left_text = left->add_component<gc::Text>();
  left->add_component<GateDetail>();
  gc::GameObject* right = world.create_object("Right");
  right->transform().set_position({3, 0, 0});
  auto* right_text = right->add_component<gc::Text>();
  right->add_component<GateDetail>();
  gc::GameObject* avatar = world.create_object("Player");
  avatar->set_tag(tags::Player);

  world.step_frame();
  EXPECT_TRUE(left_text->enabled());
  EXPECT_FALSE(right_text->enabled());
  avatar->transform().set_position({2.5f, 0, 0});
  world.step_frame();
  EXPECT_FALSE(left_text->enabled());
  EXPECT_TRUE(right_text->enabled());
}

}  // namespace
