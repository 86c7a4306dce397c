#pragma once
// Timed routines: C++20 coroutines resumed by the world on the main thread.
//
//   gc::Routine Blink() {
//     co_await gc::wait_seconds(0.5f);   // scaled game time: frozen while paused
//     co_await gc::next_frame();
//     co_await gc::until([&] { return load->done(); });
//   }
//   start_routine(Blink());             // from a component; runs to its first wait at once
//
// With g++ 12, a lambda temporary written inside a co_await expression that holds an object
// with a destructor (a Ref, a std::string) was seen freed while the routine still used it
// (valgrind, in a hub routine): name such a wait first,
//   auto loaded = gc::until([load] { return load->done(); });
//   co_await loaded;
// or poll with next_frame(). Lambdas that capture only references and pointers are safe.
//
// A routine belongs to the component that started it and ends with it: destroying or
// deactivating the host object ends its routines.
#include <coroutine>
#include <functional>
#include <utility>

namespace gc {

enum class WaitKind { none, seconds, frame, condition };

struct RoutineWait {
  WaitKind kind = WaitKind::none;
  double until_time = 0;            // scaled time at which a seconds wait is over
  uint64_t since_frame = 0;         // frame in which a one-frame wait began
  std::function<bool()> condition;  // for condition waits
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  RoutineWait& wait() { return handle_.promise().wait; }
  void resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }

 private:
  void destroy() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_{};
};

// Awaitables. Each records what the routine waits for; the world's scheduler checks it.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::condition, 0, 0, condition}; }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }
inline NextFrame next_frame() { return {}; }
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace gc
