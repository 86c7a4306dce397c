/*
 * Start launches a coroutine that waits out `time`, then removes the object.
 */
#include "props/destroy_afterTime.hpp"

GC_REGISTER_COMPONENT(destroy_afterTime);

void destroy_afterTime::on_start() { start_routine(destroy()); }

gc::Routine destroy_afterTime::destroy() {
  co_await gc::wait_seconds(time);
  world().destroy(&game_object());
}
