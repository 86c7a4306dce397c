// Many objects coming, going, moving and switching for a while: every trigger contact a
// component hears of runs begin, persist..., end, whatever happens to either side.
#include <map>
#include <set>

#include "physics_fixture.hpp"

namespace gc::testing_physics {
namespace {

// Checks the order of the trigger hooks one object hears, per other object (known by its
// tag, which survives its destruction).
class TriggerOrder : public Component {
 public:
  std::vector<std::string>* faults = nullptr;
  std::map<std::string, int> open;  // other tag -> contacts begun and not ended
  int heard = 0;
  void on_trigger_begin(const Contact& c) override {
    ++heard;
    if (++open[c.other_tag] > 1) fault("second begin", c);  // one collider each side: one contact
  }
  void on_trigger_persist(const Contact& c) override {
    ++heard;
    if (open[c.other_tag] <= 0) fault("persist without begin", c);
  }
  void on_trigger_end(const Contact& c) override {
    ++heard;
    if (--open[c.other_tag] < 0) fault("end without begin", c);
  }

 private:
  void fault(const char* what, const Contact& c) {
    faults->push_back(game_object().name() + ": " + what + " from " + c.other_tag + " at frame " +
                      std::to_string(world().time().frame_count));
  }
};

class Churn : public PhysicsTest {
 protected:
  void SetUp() override {
    random::seed(12345);
    world.set_layer_names({"Default", "ghost"});
    system.set_layers_collide(1, 1, false);
    for (int i = 0; i < 3; ++i) groups.push_back(object_at("group" + std::to_string(i), {0, 0}));
    for (int i = 0; i < 40; ++i) spawn();
  }

  Vec2 somewhere() { return {random::range(-5.0f, 5.0f), random::range(-5.0f, 5.0f)}; }

  void spawn() {
    std::string name = "o" + std::to_string(next++);
    GameObject* parent = random::range(0, 3) == 0 ? groups[random::range(0, 3)] : nullptr;
    GameObject* o = object_at(name, somewhere(), parent);
    o->set_tag(name);
    int kind = random::range(0, 4);  // static, dynamic, kinematic, moved by transform
    if (kind == 1 || kind == 2) {
      Rigidbody* rb = body(o, kind == 1 ? BodyType::dynamic : BodyType::kinematic);
      rb->set_velocity(somewhere() * 0.5f);
    }
    bool trigger = random::range(0, 2) == 0;
    if (random::range(0, 2) == 0)
      box(o, {random::range(0.5f, 3.0f), random::range(0.5f, 3.0f)}, trigger);
    else
      circle(o, random::range(0.3f, 1.5f), trigger);
    auto* order = o->add_component<TriggerOrder>();
    order->faults = &faults;
    if (kind == 3) teleported.push_back(o);
  }

  GameObject* pick() {
    const auto& all = world.objects();
    for (int tries = 0; tries < 10; ++tries) {
      GameObject* o = all[random::range(0, static_cast<int>(all.size()))];
      if (o->get_component<TriggerOrder>() && !o->destroy_pending()) return o;
    }
    return nullptr;
  }

  // An object that goes inactive hears nothing, ends included: it starts afresh.
  void forget_open(GameObject* root) {
    for (auto* t : root->get_components_in_children<TriggerOrder>(true)) t->open.clear();
  }

  void one_change() {
    GameObject* o = pick();
    if (!o) return;
    switch (random::range(0, 10)) {
      case 0:
        spawn();
        break;
      case 1:
        world.destroy(o);
        break;
      case 2:
        if (o->active_self()) forget_open(o);
        o->set_active(!o->active_self());
        break;
      case 3: {
        GameObject* g = groups[random::range(0, 3)];
        if (g->active_self()) forget_open(g);
        g->set_active(!g->active_self());
        break;
      }
      case 4: {
        auto* c = o->get_component<Collider>();
        if (c) c->set_enabled(!c->enabled());
        break;
      }
      case 5: {
        auto* c = o->get_component<Collider>();
        if (c) c->set_trigger(!c->is_trigger());
        break;
      }
      case 6:
        if (auto* rb = o->get_component<Rigidbody>())
          rb->set_body_type(static_cast<BodyType>(random::range(0, 3)));
        else
          body(o, BodyType::kinematic)->set_velocity(somewhere());
        break;
      case 7:
        if (auto* rb = o->get_component<Rigidbody>()) world.destroy(rb);
        break;
      case 8:
        o->set_layer(o->layer() == 0 ? 1 : 0);
        break;
      case 9:
        o->transform().set_position({somewhere().x, somewhere().y, 0});
        break;
    }
  }

  std::vector<GameObject*> groups;
  std::vector<Ref<GameObject>> teleported;
  std::vector<std::string> faults;
  int next = 0;
};

TEST_F(Churn, TriggerHooksKeepTheirOrderThroughEveryKindOfChange) {
  for (int frame = 0; frame < 600; ++frame) {
    for (const Ref<GameObject>& o : teleported)
      if (o) o->transform().translate({0.05f, 0.03f, 0}, Space::world);
    one_change();
    if (frame % 50 == 0)
      for (GameObject* o : world.objects())  // keep everything near the middle
        if (o->transform().position().xy().length() > 8) o->transform().set_position({0, 0, 0});
    step();
    std::erase_if(teleported, [](const Ref<GameObject>& o) { return !o; });
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << (faults.empty() ? "" : faults.front());
  int heard = 0;
  for (auto* t : world.find_components<TriggerOrder>()) heard += t->heard;
  EXPECT_GT(heard, 1000) << heard;  // the scene did meet a lot
  // A contact still open must have a partner still there to touch.
  for (auto* t : world.find_components<TriggerOrder>())
    for (const auto& [tag, count] : t->open) {
      if (count == 0) continue;
      GameObject* other = world.find_with_tag(tag);  // active objects only
      ASSERT_NE(other, nullptr) << t->game_object().name() << " still touches the gone " << tag;
      EXPECT_TRUE(other->get_component<Collider>()->enabled()) << tag;
    }
}

}  // namespace
}  // namespace gc::testing_physics
