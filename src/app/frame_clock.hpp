#pragma once
// The length of a window's frames, from the wall time each one took.
//
// A frame lasts what the screen took, at most kLongestFrame (a hitch never turns into a huge
// step) and at least kShortestFrame (two frames within the clock's resolution still move the
// game on, and a recording never holds a frame of no time). A frame within kSnap of a headless
// frame counts as exactly 1/60 s, the difference carried into the next one: the game clock
// keeps the wall clock's pace, a 60 Hz screen steps the very frames a headless run steps, and
// the recording of such a run needs almost no frame times.
namespace app {

class FrameClock {
 public:
  static constexpr float kHeadlessFrame = 1.0f / 60.0f;
  static constexpr float kLongestFrame = 0.1f;
  static constexpr float kShortestFrame = 0.0001f;
  static constexpr float kSnap = 0.002f;

  // The length of the frame about to run, `real` seconds after the last one began.
  float next(float real) {
    if (first_) {
      first_ = false;
      return kHeadlessFrame;
    }
    owed_ += real;
    if (owed_ > kLongestFrame) owed_ = kLongestFrame;
    const bool near_headless = owed_ - kHeadlessFrame <= kSnap && kHeadlessFrame - owed_ <= kSnap;
    float dt = near_headless ? kHeadlessFrame : owed_;
    if (dt < kShortestFrame) dt = kShortestFrame;
    owed_ -= dt;
    // What a frame took beyond the wall time is paid back by the next ones, up to kSnap.
    if (owed_ < -kSnap) owed_ = -kSnap;
    return dt;
  }
  // A frame of fixed length (behind the loading curtain): nothing is owed after it.
  float fixed() {
    first_ = false;
    owed_ = 0;
    return kHeadlessFrame;
  }

 private:
  bool first_ = true;
  float owed_ = 0;  // wall time not yet given to the game
};

}  // namespace app
