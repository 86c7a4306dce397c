#pragma once
// The audio system: at the end of every frame it feeds the sound device from the mixer, or,
// with no device (headless, or none could be opened), advances every channel by the frame's
// unscaled time as a device would, so that pausing the game does not stop its sounds.
#include <cstdint>
#include <vector>

#include "platform/core/system.hpp"

namespace gc {

class World;

class AudioSystem : public System {
 public:
  AudioSystem(World& world, bool headless);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  const char* name() const override { return "audio"; }
  void frame_end() override;
  bool has_device() const { return device_ != 0; }

 private:
  void open_device();
  void feed_device();
  World& world_;
  uint32_t device_ = 0;
  std::vector<float> block_;
};

// Adds the audio system and points the clip library at the world's assets.
void install_audio(World& world, bool headless);

}  // namespace gc
