// The world's frame: its order of hooks and systems, the fixed physics steps, and the
// routines and delayed calls that components schedule.
#include "platform/core/world.hpp"

#include <algorithm>

namespace gc {
namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long hitch must not spiral into more steps
}  // namespace

// ---- routines and delayed calls ----------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::seconds, World::current()->time().time + seconds, 0, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = {WaitKind::frame, 0, World::current()->time().frame_count, {}};
}

void World::start_routine(Component& host, Routine routine) {
  // An inactive or dying object runs nothing.
  if (routine.done() || host.owner_->destroy_pending_ || !host.owner_->active_in_hierarchy()) return;
  auto r = std::make_unique<ScheduledRoutine>();
  r->host = &host;
  r->routine = std::move(routine);
  ScheduledRoutine& ref = *r;
  routines_.push_back(std::move(r));
  resume(ref);
}

void World::resume(ScheduledRoutine& r) {
  r.running = true;
  r.routine.wait() = {};
  r.routine.resume();
  r.running = false;
}

void World::stop_routines(Component& host) {
  for (auto& r : routines_)
    if (r->host.get() == &host) r->cancelled = true;
}

void World::run_routines() {
  // Routines started while this runs wait for the next frame.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    ScheduledRoutine& r = *routines_[i];
    if (r.cancelled || r.routine.done()) continue;
    Component* host = r.host.get();
    if (!host || host->owner_->destroy_pending_ || !host->owner_->active_in_hierarchy()) {
      r.cancelled = true;
      continue;
    }
    RoutineWait& w = r.routine.wait();
    bool due = false;
    switch (w.kind) {
      case WaitKind::none:
        due = true;
        break;
      case WaitKind::seconds:
        due = time_.time >= w.until_time;
        break;
      case WaitKind::frame:
        due = time_.frame_count > w.since_frame;
        break;
      case WaitKind::condition:
        due = !w.condition || w.condition();
        break;
    }
    if (due) resume(r);
  }
  std::erase_if(routines_, [](const auto& r) { return !r->running && (r->cancelled || r->routine.done()); });
}

void World::invoke_after(Component& host, float delay_seconds, std::function<void()> fn) {
  delayed_.push_back({&host, time_.time + std::max(0.0f, delay_seconds), std::move(fn), delayed_seq_++});
}

void World::cancel_invokes(Component& host) {
  for (auto& d : delayed_)
    if (d.host.get() == &host) d.fn = nullptr;
}

void World::run_delayed_calls() {
  std::vector<DelayedCall> due;
  for (auto& d : delayed_)
    if (d.fn && time_.time >= d.at_time) {
      due.push_back(std::move(d));
      d.fn = nullptr;
    }
  std::erase_if(delayed_, [](const DelayedCall& d) { return !d.fn; });
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.at_time != b.at_time ? a.at_time < b.at_time : a.seq < b.seq;
  });
  for (auto& d : due) {
    Component* host = d.host.get();
    if (host && !host->owner_->destroy_pending_ && host->owner_->active_in_hierarchy()) d.fn();
  }
}

// ---- the frame ---------------------------------------------------------------------------

template <class Fn>
void World::for_each_live_component(Fn&& fn) {
  // Objects created during the walk get their hooks from the next frame on.
  size_t count = order_.size();
  for (size_t i = 0; i < count && i < order_.size(); ++i) {
    GameObject* o = order_[i];
    if (o->destroy_pending_ || !o->active_in_hierarchy() || !o->created_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (!c->enabled_ || !c->created_) continue;
      fn(*c);
      if (o->destroy_pending_ || !o->active_in_hierarchy()) break;
    }
  }
}

void World::physics_steps() {
  physics_accumulator_ += time_.delta_time;
  int steps = 0;
  while (physics_accumulator_ >= time_.fixed_delta_time - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
    physics_accumulator_ -= time_.fixed_delta_time;
    ++steps;
    time_.in_physics_step = true;
    for_each_live_component([](Component& c) {
      if (c.started_) c.on_physics_step();
    });
    for (auto& s : systems_) s->physics_step(time_.fixed_delta_time);
    time_.in_physics_step = false;
  }
  if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = std::min(physics_accumulator_, 0.0);
}

void World::run_start_hooks() {
  // Only components still waiting are visited; disabled ones wait until enabled.
  // Components created by a start hook start in the next frame.
  size_t count = unstarted_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = unstarted_[i].get();
    if (!c || c->started_ || !c->active_and_enabled() || !c->owner_->created_) continue;
    c->started_ = true;
    c->on_start();
  }
  std::erase_if(unstarted_, [](const Ref<Component>& r) { return !r || r->started_; });
}

void World::step_frame(float dt) {
  time_.unscaled_delta_time = dt;
  time_.delta_time = dt * time_.time_scale;
  time_.unscaled_time += dt;
  time_.time += time_.delta_time;
  in_frame_ = true;

  for (auto& s : systems_) s->frame_begin();
  finish_additive_loads();
  physics_steps();
  run_start_hooks();
  for_each_live_component([](Component& c) {
    if (c.started_) c.on_frame();
  });
  run_routines();
  run_delayed_calls();
  for_each_live_component([](Component& c) {
    if (c.started_) c.on_after_frame();
  });
  for (auto& s : systems_) s->frame_end();
  for (auto& s : systems_) s->render();
  destroy_pending();
  // A scene that cannot be built ends the run with its one line (LoadError): playing on
  // without the level or a room is not the game that was asked for.
  if (!pending_replace_.empty()) {
    std::string name = std::exchange(pending_replace_, "");
    try {
      replace_scenes(name);
    } catch (const LoadError&) {
      in_frame_ = false;
      throw;
    }
  }
  ++time_.frame_count;
  in_frame_ = false;
}

void World::run_frames(int frames, float dt) {
  for (int i = 0; i < frames && !quit_requested_; ++i) step_frame(dt);
}

}  // namespace gc
