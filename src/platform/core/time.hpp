#pragma once
// Game time of the running world. Scaled values stop while time_scale is 0 (pause).
#include <cstdint>

namespace gc {

struct Time {
  float delta_time = 0;            // seconds of scaled time since the last frame
  float unscaled_delta_time = 0;   // seconds of wall (or fixed headless) time since the last frame
  float fixed_delta_time = 0.02f;  // seconds per physics step
  double time = 0;                 // seconds of scaled time since start
  double unscaled_time = 0;        // seconds since start, unscaled
  float time_scale = 1;            // 0 freezes movement, physics steps and every wait
  uint64_t frame_count = 0;        // frames completed
  bool in_physics_step = false;    // true while physics-step hooks run
  // Inside a physics-step hook the step length, elsewhere the frame time.
  float step() const { return in_physics_step ? fixed_delta_time : delta_time; }
};

}  // namespace gc
