#pragma once
// The one object of a kind that a world published last (a room controller, a sound registry, a
// particle handler), kept on that world as a service so that two worlds, such as a test beside
// the game, never see each other's. An object publishes itself on creation and withdraws on
// destruction only if it is still the published one; the reference is weak, so a destroyed
// object reads as none even without withdrawing.
#include "platform/core/engine.hpp"

template <class T>
struct PublishedInstance {
  gc::Ref<T> instance;

  static T* get(const gc::World& world) {
    auto* published = world.find_service<PublishedInstance<T>>();
    return published ? published->instance.get() : nullptr;
  }
  // The published one of the running world; none when no world runs.
  static T* get_current() {
    gc::World* world = gc::World::current();
    return world ? get(*world) : nullptr;
  }
  static void publish(gc::World& world, T* object) { world.service<PublishedInstance<T>>().instance = object; }
  static void withdraw(gc::World& world, T* object) {
    auto* published = world.find_service<PublishedInstance<T>>();
    if (published && published->instance.get() == object) published->instance.reset();
  }
};
