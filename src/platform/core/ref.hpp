#pragma once
// Ref<T>: a weak handle to a scene object or a component. It reads as empty once the thing it
// points to has been destroyed, so "if the enemy still exists" is a plain test, never a crash.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace gc {

// Shared between a thing and every handle to it; cleared when the thing is destroyed.
struct LifeToken {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* thing) : ptr_(thing), life_(thing ? thing->life_token() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life_token() : nullptr) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace gc
