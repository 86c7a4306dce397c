#pragma once
// AudioClip: a mono sample buffer of known length. Synthesized clips fill their buffer on
// demand, front to back, so that a long music loop costs nothing until it is heard and the
// game starts at once; the length is known as soon as the clip is loaded.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gc {

// Sample rate of every clip the game makes and of the mixer's output.
inline constexpr int audio_sample_rate = 44100;

// Fills a clip's buffer in order. After render_until(buffer, n) the samples [0, n) are final.
class ClipRenderer {
 public:
  virtual ~ClipRenderer() = default;
  virtual void render_until(std::vector<float>& buffer, size_t frame) = 0;
};

class AudioClip {
 public:
  // A clip whose samples are all known.
  AudioClip(std::string name, int sample_rate, std::vector<float> samples);
  // A clip of `frames` samples that the renderer fills when they are first needed.
  AudioClip(std::string name, int sample_rate, size_t frames, std::unique_ptr<ClipRenderer> renderer);
  // The same, for a long clip whose samples may be let go while nothing plays it: the
  // factory makes a renderer that starts over.
  using RendererFactory = std::function<std::unique_ptr<ClipRenderer>()>;
  AudioClip(std::string name, int sample_rate, size_t frames, RendererFactory factory);

  const std::string& name() const { return name_; }
  int sample_rate() const { return sample_rate_; }
  size_t frames() const { return frames_; }
  double length() const { return sample_rate_ > 0 ? static_cast<double>(frames_) / sample_rate_ : 0.0; }

  // The buffer with at least the samples [0, min(frame, frames())) final.
  const float* samples_until(size_t frame);
  // Every sample (renders the rest of the clip).
  const std::vector<float>& samples();
  size_t rendered_frames() const { return rendered_; }
  // Frees the samples of a clip that can render them again (no-op for the others).
  bool releasable() const { return static_cast<bool>(factory_); }
  void release();

 private:
  std::string name_;
  int sample_rate_;
  size_t frames_;
  std::vector<float> buffer_;
  std::unique_ptr<ClipRenderer> renderer_;
  RendererFactory factory_;
  size_t rendered_ = 0;
};

}  // namespace gc
