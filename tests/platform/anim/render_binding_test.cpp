// Animators driving the real renderers: the player's frames and the curtain's fade.
#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace gc {
namespace {

// Steps whole worlds frame by frame and checks what an animator's clips leave on the renderers
// beside it: sprite names, colours and the enabled flags of image and text. The first two tests
// write a parameter, then step, because the state follows a parameter only when the animator next
// runs. The last one leaves the renderer out and counts the warnings.
constexpr float kFrame = 1.0f / 60.0f;

TEST(AnimRenderBindings, PlayerWalksThroughItsSpriteFrames) {
  World world;  // the game's assets
  GameObject* player = world.create_object("Player");
  auto* sprite = player->add_component<SpriteRenderer>();
  auto* anim = player->add_component<Animator>();
  anim->set_controller("player");
  world.step_frame(kFrame);
  EXPECT_EQ(anim->current_state(), "idle");
  EXPECT_EQ(sprite->sprite.name, "player/idle:0");
  ASSERT_TRUE(sprite->sprite);

  anim->set_float("move", -1);  // walking left counts as walking
  world.step_frame(kFrame);
  EXPECT_EQ(anim->current_state(), "walk");
  std::set<std::string> shown;
  // Thirty frames are half a second, long enough for the whole walk cycle. The set drops repeats
  // and order, so this checks which frames appear, and a stray idle frame would fail it.
  for (int i = 0; i < 30; ++i) {
    world.step_frame(kFrame);
    shown.insert(sprite->sprite.name);
    EXPECT_TRUE(sprite->sprite) << sprite->sprite.name;
  }
  EXPECT_EQ(shown, (std::set<std::string>{"player/walk:0", "player/walk:1", "player/walk:2", "player/walk:3"}));

  anim->set_float("move", 0);
  anim->set_float("die", 1);
  world.run_frames(60, kFrame);
  EXPECT_EQ(anim->current_state(), "death");
  EXPECT_LT(sprite->color.a, 1.0f);
  anim->set_float("die", 0);
  world.step_frame(kFrame);
  EXPECT_EQ(anim->current_state(), "idle");
  // The death clip lowered the alpha, so idle has to put the full colour back or the player would
  // stay faded.
  EXPECT_EQ(sprite->color, (Color{1, 1, 1, 1}));
}

TEST(AnimRenderBindings, CurtainFadesItsImage) {
  World world;
  GameObject* curtain = world.create_object("Curtain");
  auto* image = curtain->add_component<Image>();
  auto* anim = curtain->add_component<Animator>();
  auto* label = world.create_object("LoadingText", curtain)->add_component<Text>();
  anim->set_controller("loading_curtain");
  world.step_frame(kFrame);
  EXPECT_EQ(image->color.a, 1.0f);
  // False opens the curtain and true closes it.
  anim->set_bool("isOpened", false);
  // 15 frames are 0.25 s, which lands in mid-fade; the 30 after them bring it to 0.75 s, past the
  // end.
  world.run_frames(15, kFrame);
  EXPECT_EQ(anim->current_state(), "Opening");
  EXPECT_GT(image->color.a, 0.0f);
  EXPECT_LT(image->color.a, 1.0f);
  EXPECT_TRUE(image->enabled() && label->enabled());
  world.run_frames(30, kFrame);
  EXPECT_EQ(anim->current_state(), "Open");
  EXPECT_EQ(image->color.a, 0.0f);
  // Faded out, the curtain is switched off rather than drawn transparent; its object stays
  // active, so the animator runs on and the curtain can be found and closed again.
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(label->enabled());
  EXPECT_TRUE(curtain->active_in_hierarchy());
  anim->set_bool("isOpened", true);
  world.step_frame(kFrame);
  EXPECT_EQ(anim->current_state(), "Closing");
  // Both must be back on from the first closing frame, or the fade-in would not be seen.
  EXPECT_TRUE(image->enabled() && label->enabled());
  world.run_frames(40, kFrame);
  EXPECT_EQ(anim->current_state(), "Closed");
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_TRUE(image->enabled() && label->enabled());
}

TEST(AnimRenderBindings, ObjectWithoutARendererIsReportedOnce) {
  World world;
  GameObject* bare = world.create_object("Bare");
  auto* anim = bare->add_component<Animator>();
  // Capturing starts before the controller is set, so a warning given on binding counts as well as
  // one from the five frames.
  LogCapture log;
  anim->set_controller("chapter_banner");
  anim->play("ChapterOpen");
  world.run_frames(5, kFrame);
  EXPECT_EQ(log.count("has no sprite or image to colour"), 1);
}

}  // namespace
}  // namespace gc
