/*
 * Carries a run into a recording and back. run_start keeps the seed and settings before play
 * begins, recording_text joins them with the frame count and input at the end, and load_recording
 * checks such a file and copies its header into the options.
 */
#include "app/replay.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"  // LoadError
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/store/settings_store.hpp"

namespace app {

std::shared_ptr<const gc::InputScript> load_recording(Options& options) {
  auto script = std::make_shared<const gc::InputScript>(gc::InputScript::load(options.replay));
  const gc::RecordingHeader& header = script->header();
  // Throws, so the code after a failed check never runs and the header's optional values can be
  // read further down.
  auto refuse = [&](int line, const std::string& what) {
    throw gc::LoadError(options.replay + ":" + std::to_string(line) + ": " + what);
  };
  auto missing = [&](const char* what) {
    refuse(1,
           std::string("not a recording: no \"") + what + "\" line in its header (an input script plays with --input)");
  };
  if (header.version.empty()) missing("version");
  // Another version may build other dungeons from the same seed, or read the same keys
  // differently: its run would go its own way, so it is not played at all.
  if (header.version != GATECRAWL_VERSION)
    refuse(header.version_line, "recorded by gatecrawl " + header.version + ", and this is gatecrawl " +
                                    GATECRAWL_VERSION + ": a recording plays only on the version that made it");
  if (!header.seed) missing("seed");
  if (!header.frames) missing("frames");
  options.seed = header.seed;
  options.scene = header.scene;
  options.touch = header.touch;
  long long recorded = static_cast<long long>(*header.frames);
  // Without --frames the limit is -1 and the recorded count is used. With 250 recorded frames,
  // --frames 100 stops at 100 and --frames 400 at 250.
  options.frames =
      options.frames > 0 ? static_cast<int>(std::min<long long>(options.frames, recorded)) : static_cast<int>(recorded);
  return script;
}

RunStart run_start(gc::World& world, const Options& options, uint64_t seed) {
  RunStart start;
  start.seed = seed;
  // Copies the entries, so settings changed during play do not alter what the recording says the
  // run started with.
  if (!options.record.empty())
    for (auto& [key, value] : world.service<gc::SettingsStore>().entries()) start.settings.emplace_back(key, value);
  return start;
}

std::string recording_text(const gc::World& world, const Options& options, const RunStart& start) {
  gc::RecordingHeader header;
  header.version = GATECRAWL_VERSION;
  header.seed = start.seed;
  header.settings = start.settings;
  header.scene = options.scene;
  header.touch = options.touch;
  // The count at the moment of the call becomes the replay's length, so call this after the last
  // frame.
  header.frames = world.time().frame_count;
  const gc::Input* in = world.system<gc::Input>();
  return "# gatecrawl recording: play it back with gatecrawl --replay FILE\n" + header.to_text() +
         (in ? gc::InputScript::to_text(in->recorded()) : "");
}

}  // namespace app
