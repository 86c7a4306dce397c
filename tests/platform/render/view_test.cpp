// The logical screen size belongs to the world whose display set it.
#include "platform/render/view.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/render/display.hpp"
#include "platform/render/render_system.hpp"

namespace gc {
namespace {

TEST(ScreenSizeTest, ADisplayOfAnotherSizeLeavesTheNextWorldAtTheDefault) {
  {
    World small;
    DisplayOptions options;
    options.headless = true;
    options.logical_width = 200;
    options.logical_height = 100;
    small.add_system<RenderSystem>(small, Display::open(options), false);
    EXPECT_EQ(screen_width(), 200);
    EXPECT_EQ(screen_height(), 100);
  }
  World next;
  EXPECT_EQ(screen_width(), kLogicalWidth);
  EXPECT_EQ(screen_height(), kLogicalHeight);
}

}  // namespace
}  // namespace gc
