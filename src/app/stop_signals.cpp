#include "app/stop_signals.hpp"

#include <SDL.h>
#include <pthread.h>

#include <ctime>

namespace app {

StopSignals::StopSignals() {
  sigemptyset(&stop_set_);
  sigaddset(&stop_set_, SIGINT);
  sigaddset(&stop_set_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_set_, &previous_);
  // SDL would otherwise install handlers that turn both signals into a quit event once video
  // starts: a window run would then end with exit 0 and a headless one (no video) differently.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

StopSignals::~StopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int StopSignals::take() {
  sigset_t pending;
  if (sigpending(&pending) != 0 || (!sigismember(&pending, SIGINT) && !sigismember(&pending, SIGTERM))) return 0;
  const timespec no_wait{0, 0};
  int taken = sigtimedwait(&stop_set_, nullptr, &no_wait);
  return taken > 0 ? taken : 0;
}

}  // namespace app
