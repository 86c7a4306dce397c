// Hook order, the disabled and inactive rules, destruction at the end of the frame, handles,
// timed routines and delayed calls.
#include "platform/core/world.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.hpp"

namespace gc {
namespace {

// Shared by the fixture and each Recorder: the world creates components by type, so a test has no
// constructor through which to hand them a sink. It is null outside a running WorldTest, and
// note() then records nothing.
std::vector<std::string>* g_events = nullptr;

// Records every hook it receives as "name:hook".
class Recorder : public Component {
 public:
  std::string label = "r";
  void note(const char* hook) {
    if (g_events) g_events->push_back(label + ":" + hook);
  }
  void on_create() override { note("create"); }
  void on_start() override { note("start"); }
  void on_frame() override { note("frame"); }
  void on_physics_step() override { note("physics"); }
  void on_after_frame() override { note("after"); }
  void on_destroy() override { note("destroy"); }
  // Not a hook: a test reaches it by name through invoke(), which works because reflect()
  // registers it with GC_METHOD.
  void Ping() { note("ping"); }
  static void reflect(Fields<Recorder>& f) {
    GC_FIELD(f, label);
    GC_METHOD(f, Ping);
  }
};
GC_REGISTER_COMPONENT_AS(Recorder, "TestRecorder");

class WorldTest : public ::testing::Test {
 protected:
  // Pairs with TearDown(), which clears the pointer before the fixture's members are destroyed.
  // Hooks that run while the world itself is torn down therefore find null and write nothing.
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  // Counts whole entries such as "r:frame" recorded since the last events.clear(), so tests clear
  // first when they want the hooks of certain frames alone.
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  std::vector<std::string> events;
  World world;
};

TEST_F(WorldTest, FrameRunsHooksInOrder) {
  Recorder* r = world.create_object("a")->add_component<Recorder>();
  // The create hook has run by the time add_component() returns, before any frame; the start hook
  // waits for the first frame.
  ASSERT_EQ(events, std::vector<std::string>{"r:create"});
  events.clear();
  world.step_frame(0.02f);  // exactly one physics step
  // No "r:physics" here although the frame was long enough for a step: the component had not
  // started yet when the step came.
  EXPECT_EQ(events, (std::vector<std::string>{"r:start", "r:frame", "r:after"}));
  // The start hook precedes the first physics step only from the second frame on.
  events.clear();
  world.step_frame(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"r:physics", "r:frame", "r:after"}));
  EXPECT_TRUE(r->started());
}

TEST_F(WorldTest, PhysicsStepsFollowScaledTimeAtFixedRate) {
  world.create_object("a")->add_component<Recorder>();
  // Uses up the start hook and exactly one 0.02 s step, so the counts below begin with no time
  // carried over.
  world.step_frame(0.02f);
  events.clear();
  world.step_frame(0.05f);  // two whole steps, 0.01 s carried over
  EXPECT_EQ(count("r:physics"), 2);
  events.clear();
  // Shorter than a step by itself, but with the 0.01 s left from the previous frame it makes 0.02
  // s, hence one step.
  world.step_frame(0.01f);
  EXPECT_EQ(count("r:physics"), 1);
  events.clear();
  world.time().time_scale = 0;
  // Ten frames of 0.05 s would be 0.5 s, or 25 steps, at normal speed; a scale of zero adds
  // nothing to the time that physics steps are taken from.
  world.run_frames(10, 0.05f);
  EXPECT_EQ(count("r:physics"), 0);
  EXPECT_EQ(count("r:frame"), 10);  // frames go on while paused
}

TEST_F(WorldTest, DisabledComponentGetsNoStartUntilEnabled) {
  GameObject* o = world.create_object("a");
  Recorder* r = o->add_component<Recorder>();
  // Disabled before any frame has run, so the start hook is still owed. It is put off rather than
  // lost: enabling the component below brings it in the next frame, along with that frame's frame
  // hook.
  r->set_enabled(false);
  world.run_frames(3);
  EXPECT_EQ(count("r:start"), 0);
  EXPECT_EQ(count("r:frame"), 0);
  EXPECT_EQ(count("r:physics"), 0);
  r->set_enabled(true);
  world.step_frame();
  EXPECT_EQ(count("r:start"), 1);
  EXPECT_EQ(count("r:frame"), 1);
}

TEST_F(WorldTest, InactiveObjectGetsNoHooksAndIsCreatedOnActivation) {
  GameObject* parent = world.create_object("parent");
  // Must come before the child gets its component, as add_component() on an active object would
  // run the create hook at once.
  parent->set_active(false);
  GameObject* child = world.create_object("child", parent);
  Recorder* r = child->add_component<Recorder>();
  world.run_frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(world.find_component<Recorder>(), nullptr);  // lookups see active objects only
  // Activating the parent delivers the overdue create hook inside this call, without a frame; the
  // start hook still waits for the next step.
  parent->set_active(true);
  EXPECT_EQ(events, std::vector<std::string>{"r:create"});
  world.step_frame();
  EXPECT_EQ(count("r:start"), 1);
  EXPECT_EQ(world.find_component<Recorder>(), r);
}

TEST_F(WorldTest, ActiveInHierarchyFollowsFlagsAndReparenting) {
  GameObject* off = world.create_object("off");
  off->set_active(false);
  GameObject* on = world.create_object("on");
  GameObject* child = world.create_object("child", on);
  GameObject* grandchild = world.create_object("grandchild", child);
  EXPECT_TRUE(grandchild->active_in_hierarchy());
  // The flags of child and grandchild are both still on; what changes the answer is the inactive
  // object now above them. An object counts as active when its own flag and those of all its
  // ancestors are on.
  child->set_parent(off);
  EXPECT_FALSE(grandchild->active_in_hierarchy());
  off->set_active(true);
  EXPECT_TRUE(grandchild->active_in_hierarchy());
  child->set_active(false);
  EXPECT_FALSE(grandchild->active_in_hierarchy());
  EXPECT_TRUE(child->parent()->active_in_hierarchy());
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  GameObject* o = world.create_object("doomed");
  o->set_tag("enemy");
  GameObject* child = world.create_object("child", o);
  child->add_component<Recorder>();
  Ref<GameObject> handle = o;
  Ref<GameObject> child_handle = child;
  world.destroy(o);
  EXPECT_TRUE(handle);  // still there until the end of the frame
  // Lookups pass over a doomed object from the moment destroy() is called, even though handles to
  // it still hold.
  EXPECT_EQ(world.find_with_tag("enemy"), nullptr);
  world.step_frame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child_handle);
  // The recorder sits on the child while destroy() was given the parent, so this shows that the
  // hook reaches the whole subtree, and once.
  EXPECT_EQ(count("r:destroy"), 1);
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(WorldTest, ChildAddedToADoomedParentGoesWithIt) {
  GameObject* o = world.create_object("doomed");
  // The doomed subtree is marked here, before the late child exists, so the child can go only if
  // the parent's fate extends to objects added afterwards.
  world.destroy(o);
  // Spawned under it later in the same frame, as a hook of another object might.
  Ref<GameObject> late_child = world.create_object("late child", o);
  world.step_frame();
  EXPECT_FALSE(late_child);
  EXPECT_TRUE(world.objects().empty());
  world.step_frame();  // nothing left that points at the freed parent
}

TEST_F(WorldTest, DelayedDestructionUsesScaledTime) {
  GameObject* o = world.create_object("later");
  Ref<GameObject> handle = o;
  world.destroy(o, 0.5f);
  world.run_frames(20);  // 0.33 s
  EXPECT_TRUE(handle);
  world.time().time_scale = 0;
  // Sixty frames would be a full second at normal speed, well past the delay, but at scale zero
  // none of it counts.
  world.run_frames(60);
  EXPECT_TRUE(handle);
  world.time().time_scale = 1;
  // Brings the scaled total to 32 frames, about 0.53 s, just past the 0.5 s delay.
  world.run_frames(12);
  EXPECT_FALSE(handle);
}

// A delayed destruction that falls due marks its whole subtree while the world walks its
// list of waiting ones (under AddressSanitizer a walk of the growing list itself is caught).
TEST_F(WorldTest, DelayedDestructionsFallingDueTakeTheirChildren) {
  // Each round adds seven doomed objects (a parent and six children) and one spared, so 28 of 32
  // must go and 4 remain.
  std::vector<Ref<GameObject>> doomed, spared;
  for (int i = 0; i < 4; ++i) {
    GameObject* parent = world.create_object("parent");
    for (int c = 0; c < 6; ++c) doomed.push_back(world.create_object("child", parent));
    doomed.push_back(parent);
    // All four parents fall due in the same frame, within the ten frames (about 0.17 s) run below.
    // Their entries alternate with the 5 s ones, so the walk has to drop some and keep others.
    world.destroy(parent, 0.1f);
    GameObject* later = world.create_object("later");
    spared.push_back(later);
    world.destroy(later, 5.0f);
  }
  world.run_frames(10);
  for (const Ref<GameObject>& o : doomed) EXPECT_FALSE(o);
  for (const Ref<GameObject>& o : spared) EXPECT_TRUE(o);
  EXPECT_EQ(world.objects().size(), spared.size());
}

// The counter tells how far the routine got: 1 before the first wait, 2 after it, 3 one frame
// later. The routine keeps the bare pointer, so the int must outlive the last frame that may
// resume it.
Routine count_up(int* counter, float wait) {
  ++*counter;
  co_await wait_seconds(wait);
  ++*counter;
  co_await next_frame();
  ++*counter;
}

TEST_F(WorldTest, RoutinesWaitScaledSecondsAndFreezeWhilePaused) {
  Recorder* host = world.create_object("host")->add_component<Recorder>();
  int counter = 0;
  host->start_routine(count_up(&counter, 0.5f));
  EXPECT_EQ(counter, 1);  // runs to its first wait at once
  world.run_frames(29);   // 0.483 s
  EXPECT_EQ(counter, 1);
  world.time().time_scale = 0;
  world.run_frames(100);
  EXPECT_EQ(counter, 1);
  world.time().time_scale = 1;
  // The thirtieth unpaused frame completes the 0.5 s; the hundred paused ones added nothing to the
  // wait.
  world.step_frame();
  EXPECT_EQ(counter, 2);
  world.step_frame();
  EXPECT_EQ(counter, 3);
}

TEST_F(WorldTest, RoutinesEndWithTheirHost) {
  GameObject* o = world.create_object("host");
  Recorder* host = o->add_component<Recorder>();
  int counter = 0;
  bool flag = false;
  // The pointers are parameters, not captures, because the coroutine keeps copies of its
  // parameters while the lambda object is a temporary that is gone after this statement. Captures
  // would dangle at the first resume.
  host->start_routine([](bool* f, int* c) -> Routine {
    co_await until([f] { return *f; });
    ++*c;
  }(&flag, &counter));
  o->set_active(false);  // deactivation ends the routine
  flag = true;
  // The condition now holds and the host is active again, so a routine that had merely been paused
  // would raise the counter in the frames below.
  o->set_active(true);
  world.run_frames(3);
  EXPECT_EQ(counter, 0);
  // Goes from 0 to 1 at once, up to the first wait. The 120 frames below are 2 s, twice that wait,
  // so a routine that outlived its host would bring the counter to 3.
  host->start_routine(count_up(&counter, 1.0f));
  world.destroy(o);
  world.run_frames(120);
  EXPECT_EQ(counter, 1);
}

TEST_F(WorldTest, InvokeByNameAfterDelay) {
  Recorder* r = world.create_object("a")->add_component<Recorder>();
  // Must be in place before the invoke() calls: the unknown name is reported by the call itself,
  // not when its delay runs out.
  LogCapture log;
  r->invoke("Ping", 0.1f);
  r->invoke("NoSuchThing", 0.1f);
  EXPECT_TRUE(log.contains("NoSuchThing"));
  // Five frames are 0.083 s, short of the 0.1 s delay; the two after them make 0.117 s.
  world.run_frames(5);
  EXPECT_EQ(count("r:ping"), 0);
  world.run_frames(2);
  EXPECT_EQ(count("r:ping"), 1);
  r->invoke("Ping", 0.1f);
  r->game_object().set_active(false);  // cancelled with the host
  r->game_object().set_active(true);
  world.run_frames(20);
  EXPECT_EQ(count("r:ping"), 1);
}

TEST_F(WorldTest, TransformsFollowTheirParent) {
  GameObject* parent = world.create_object("parent");
  parent->transform().set_position({10, 0, 0});
  parent->transform().set_euler_angles({0, 0, 90});
  GameObject* child = world.create_object("child", parent);
  // The parent's quarter turn carries local (1, 0) to (0, 1), and its position then gives (10, 1)
  // in the world.
  child->transform().set_local_position({1, 0, 0});
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  child->set_parent(nullptr, true);  // keeps the world position
  EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
  child->transform().set_right({-1, 0, 0});
  EXPECT_NEAR(child->transform().right().x, -1, 1e-5);
  // Undoes the half turn made by set_right(), so that the object's own x axis and the world's
  // agree and the move goes from 10 to 12.
  child->transform().set_euler_angles({0, 0, 0});
  child->transform().translate({2, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 12, 1e-5);
}

TEST_F(WorldTest, WorldPoseFollowsEveryChangeUpTheChain) {
  GameObject* grand = world.create_object("grand");
  GameObject* parent = world.create_object("parent", grand);
  GameObject* child = world.create_object("child", parent);
  child->transform().set_local_position({1, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 1, 1e-6);  // read once: the pose is memoised
  // Each change from here on follows a read of the child's pose, so a memoised value that was not
  // dropped would show. The x goes from 1 to 5 + 1 = 6, then with the parent's scale to 5 + 2 * 1
  // = 7; the quarter turn then puts the child at (5, 2).
  grand->transform().set_position({5, 0, 0});
  EXPECT_NEAR(child->transform().position().x, 6, 1e-6);
  parent->transform().set_local_scale({2, 2, 2});
  EXPECT_NEAR(child->transform().position().x, 7, 1e-6);
  EXPECT_NEAR(child->transform().lossy_scale().x, 2, 1e-6);
  grand->transform().set_euler_angles({0, 0, 90});
  EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(child->transform().euler_angles().z, 90, 1e-3);
  GameObject* other = world.create_object("other");
  other->transform().set_position({-10, 0, 0});
  child->set_parent(other, false);  // keeps the local pose under the new parent
  EXPECT_NEAR(child->transform().position().x, -9, 1e-6);
  EXPECT_NEAR(child->transform().position().y, 0, 1e-6);
}

TEST_F(WorldTest, LookupsByTagAndType) {
  GameObject* a = world.create_object("a");
  a->set_tag("Player");
  GameObject* b = world.create_object("b");
  b->set_tag("enemy");
  GameObject* c = world.create_object("c");
  c->set_tag("enemy");
  Recorder* deep = world.create_object("deep", c)->add_component<Recorder>();
  EXPECT_EQ(world.find_with_tag("Player"), a);
  EXPECT_EQ(world.find_all_with_tag("enemy").size(), 2u);
  EXPECT_EQ(c->get_component_in_children<Recorder>(), deep);
  // The upward search begins with the object itself, which is why deep finds its own component.
  EXPECT_EQ(deep->game_object().get_component_in_parent<Recorder>(), deep);
  EXPECT_EQ(c->find_child("deep"), &deep->game_object());
}

// Lookup answers are kept between calls, so each change that alters an answer must be seen at
// once, in the same frame, without a step in between.
TEST_F(WorldTest, KeptLookupsFollowEveryChangeOfTheObjects) {
  GameObject* parent = world.create_object("parent");
  GameObject* child = world.create_object("child", parent);
  child->set_tag("enemy");
  Recorder* recorder = child->add_component<Recorder>();
  // Asks both lookups on each call, which also leaves fresh answers kept for the next change to
  // make stale.
  auto seen = [&] {
    return std::make_pair(world.find_components<Recorder>().size(), world.find_all_with_tag("enemy").size());
  };
  ASSERT_EQ(seen(), std::make_pair(size_t{1}, size_t{1}));
  struct Case {
    const char* change;
    std::function<void()> apply;
    size_t recorders, enemies;
  };
  // Set by the first case and destroyed by a later one; the cases capture it by reference, so it
  // has to be declared before them.
  GameObject* other = nullptr;
  // The cases run in order on the same objects and build on each other, so the expected numbers
  // are running totals. Moving or removing one changes those after it.
  const Case cases[] = {
      {"a new object with the type and tag",
       [&] {
         other = world.create_object("other");
         other->set_tag("enemy");
         other->add_component<Recorder>();
       },
       2, 2},
      {"a parent deactivated", [&] { parent->set_active(false); }, 1, 1},
      {"moved out from under it", [&] { child->set_parent(nullptr); }, 2, 2},
      {"moved under it again", [&] { child->set_parent(parent); }, 1, 1},
      {"the parent active again", [&] { parent->set_active(true); }, 2, 2},
      {"re-tagged", [&] { child->set_tag("friend"); }, 2, 1},
      {"a component on its way out",
       [&] {
         // Removes the component alone, at the end of the stepped frame. The child lives on,
         // tagged "friend", which leaves the other object as the one recorder and the one enemy.
         world.destroy(recorder);
         world.step_frame();
       },
       1, 1},
      {"an object being destroyed", [&] { world.destroy(other); }, 0, 0},
      {"and gone", [&] { world.step_frame(); }, 0, 0},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(seen(), std::make_pair(c.recorders, c.enemies)) << c.change;
  }
  EXPECT_EQ(world.find_component<Recorder>(), nullptr);
  EXPECT_EQ(world.find_with_tag("enemy"), nullptr);
}

}  // namespace
}  // namespace gc

namespace gc {
namespace {

// Gives the determinism test a state that depends on both the random sequence and the frame time:
// every frame moves the object along x by a random share of its speed.
class Wanderer : public Component {
 public:
  float speed = 1;
  void on_frame() override { transform().translate({random::range(-1.0f, 1.0f) * speed * time().delta_time, 0, 0}); }
  static void reflect(Fields<Wanderer>& f) { GC_FIELD(f, speed); }
};
GC_REGISTER_COMPONENT_AS(Wanderer, "TestWanderer");

// Builds a fresh world and reseeds before anything is drawn, so a run takes nothing over from the
// one before. Five wanderers over 60 frames make 300 draws, and the hash is taken from the state
// they lead to.
uint64_t run_wanderers(uint64_t seed) {
  World world;
  random::seed(seed);
  for (int i = 0; i < 5; ++i) world.create_object("w")->add_component<Wanderer>();
  world.run_frames(60);
  return world.state_hash();
}

TEST(DeterminismTest, SameSeedSameStateHash) {
  EXPECT_EQ(run_wanderers(3), run_wanderers(3));
  // Guards the check above: a hash that ignored the positions, or a seed without effect, would
  // satisfy equality but fail here.
  EXPECT_NE(run_wanderers(3), run_wanderers(4));
}

}  // namespace
}  // namespace gc
