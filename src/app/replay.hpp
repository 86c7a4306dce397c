#pragma once
// Recordings of a run (--record) and playing them back (--replay). A recording is an input
// script with a header (platform/input/input_script.hpp): the version that made it, the seed
// the process started on, the first scene, the controls and the number of frames. The same
// version, seed, first scene, input and frame times give the same run, so the replay ends
// on the state the recorded run ended on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/options.hpp"

#include "platform/input/input_script.hpp"

namespace gc {
class World;
}  // namespace gc

namespace app {

// Reads the recording of options.replay and sets the run up as it was recorded: its seed,
// first scene, controls and frame count (a smaller --frames stops it earlier). Throws
// gc::LoadError with one line "FILE:LINE: what" when the file is not a recording this
// version can play: a line that cannot be read, a header without its version, seed or frame
// count, or another version's recording.
std::shared_ptr<const gc::InputScript> load_recording(Options& options);

// What a recording keeps of a run's start: the seed the process started on and the settings
// store as it was before the first scene.
struct RunStart {
  uint64_t seed = 0;
  std::vector<gc::RecordingHeader::Setting> settings;
};
// Takes them from `world` once its systems are installed (the settings only when recording).
RunStart run_start(gc::World& world, const Options& options, uint64_t seed);

// The recording of the run played in `world`, which started as `start` says, with `options`.
std::string recording_text(const gc::World& world, const Options& options, const RunStart& start);

}  // namespace app
