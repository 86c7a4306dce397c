// What reaches standard error: by level and verbosity, each line once per world, and what a
// LogCapture sees regardless.
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace gc {
namespace {

// Runs fn and returns what it wrote to standard error. googletest allows one capture of the stream
// at a time, so calls to this must not be nested.
std::string stderr_of(const std::function<void()>& fn) {
  testing::internal::CaptureStderr();
  fn();
  return testing::internal::GetCapturedStderr();
}

TEST(LogTest, AWorldShowsWarningsAndErrorsByDefaultAndEveryLevelWhenVerbose) {
  struct Case {
    LogLevel level;
    bool verbose;
    std::string shown;
  };
  const Case cases[] = {
      {LogLevel::debug, false, ""},
      {LogLevel::debug, true, "debug: line\n"},
      {LogLevel::info, false, ""},
      {LogLevel::info, true, "line\n"},
      {LogLevel::warning, false, "warning: line\n"},
      {LogLevel::warning, true, "warning: line\n"},
      {LogLevel::error, false, "line\n"},
      {LogLevel::error, true, "line\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.level)) + (c.verbose ? " verbose" : ""));
    // Each case needs a new world: a world shows an identical warning once, and both warning cases
    // log the same text.
    World world;
    world.log().set_verbose(c.verbose);
    // log_line is not told which world to use; it follows the settings of the current one, which
    // is the world just made.
    EXPECT_EQ(stderr_of([&] { log_line(c.level, "line"); }), c.shown);
  }
}

TEST(LogTest, AnIdenticalWarningIsShownOncePerWorldButCapturedEveryTime) {
  World world;
  EXPECT_EQ(stderr_of([] {
              log_warning("the store is read-only");
              log_warning("the store is read-only");
              log_warning("another");
            }),
            "warning: the store is read-only\nwarning: another\n");
  {
    LogCapture log;
    log_warning("the store is read-only");
    // The world has already shown this warning and would not print it again, yet the capture
    // counts it.
    EXPECT_EQ(log.count("read-only"), 1);
  }
  // The first world is still alive here. The newer one is current and has shown nothing yet.
  World next;  // the memory belongs to a world, not to the process
  EXPECT_EQ(stderr_of([] { log_warning("the store is read-only"); }), "warning: the store is read-only\n");
}

// Showing a line once applies to warnings, not to debug lines: a trace needs the repeats.
TEST(LogTest, AVerboseTraceShowsEveryDebugLine) {
  World world;
  world.log().set_verbose(true);
  EXPECT_EQ(stderr_of([] {
              log_debug("random clip");
              log_debug("random clip");
            }),
            "debug: random clip\ndebug: random clip\n");
}

TEST(LogTest, OutsideAWorldWarningsShowEveryTimeAndDebugNever) {
  // The rest means something only with no world left from an earlier test, so the test stops here
  // if there is one.
  ASSERT_EQ(World::current(), nullptr);
  EXPECT_EQ(stderr_of([] {
              log_debug("clip");
              log_info("font");
              log_warning("twice");
              log_warning("twice");
            }),
            "warning: twice\nwarning: twice\n");
}

}  // namespace
}  // namespace gc
