#pragma once
// The handler of a kind that a world published last, kept on that world (a service) so that two
// worlds, such as a test beside the game, never see each other's handlers. A handler publishes
// itself on creation and withdraws on destruction only if it is still the published one.
#include "platform/core/engine.hpp"

template <class T>
struct PublishedInstance {
  gc::Ref<T> instance;

  static T* get(gc::World& world) {
    auto* published = world.find_service<PublishedInstance<T>>();
    return published ? published->instance.get() : nullptr;
  }
  static void publish(gc::World& world, T* handler) { world.service<PublishedInstance<T>>().instance = handler; }
  static void withdraw(gc::World& world, T* handler) {
    auto* published = world.find_service<PublishedInstance<T>>();
    if (published && published->instance.get() == handler) published->instance.reset();
  }
};
