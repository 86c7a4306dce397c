#pragma once
// SIGINT and SIGTERM as requests to end the run cleanly (the store closed, the dump and the
// screenshot still written). While a StopSignals lives both signals are blocked, so no
// handler and no global flag is involved: a signal that arrives waits in the kernel until the
// main loop takes it between frames. Construct it before any thread is started (SDL's audio
// thread, for one): threads inherit the mask, and a thread that left the signals unblocked
// would take them with their default action, ending the process on the spot.
#include <csignal>

namespace app {

class StopSignals {
 public:
  StopSignals();   // blocks SIGINT and SIGTERM and keeps SDL from catching them itself
  ~StopSignals();  // restores the mask the process had
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The stop signal that has arrived (and is now taken), or 0 when none has.
  int take();

 private:
  sigset_t stop_set_;
  sigset_t previous_;
};

// The exit code of a run ended by signal_number: 128 + the number, as a shell reports a
// process the signal killed (130 for SIGINT, 143 for SIGTERM).
inline int exit_code_for_signal(int signal_number) { return 128 + signal_number; }

}  // namespace app
