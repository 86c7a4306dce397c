/*
 * Holds a clip's samples and renders them on demand. samples_until extends the finished stretch,
 * whose length is rendered_, and drops the renderer once the whole clip is done. release empties
 * the buffer and asks the factory for a new renderer, so the next request starts again from sample
 * 0.
 */
#include "platform/audio/audio_clip.hpp"

#include <algorithm>

namespace gc {

AudioClip::AudioClip(std::string name, int sample_rate, std::vector<float> samples)
    : name_(std::move(name)),
      sample_rate_(sample_rate),
      frames_(samples.size()),
      buffer_(std::move(samples)),
      rendered_(frames_) {}

AudioClip::AudioClip(std::string name, int sample_rate, size_t frames, std::unique_ptr<ClipRenderer> renderer)
    : name_(std::move(name)), sample_rate_(sample_rate), frames_(frames), renderer_(std::move(renderer)) {}

// renderer_ is declared before factory_, so the factory is called before it is moved away.
AudioClip::AudioClip(std::string name, int sample_rate, size_t frames, RendererFactory factory)
    : name_(std::move(name)),
      sample_rate_(sample_rate),
      frames_(frames),
      renderer_(factory()),
      factory_(std::move(factory)) {}

void AudioClip::release() {
  if (!factory_ || rendered_ == 0) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<float>().swap(buffer_);
  rendered_ = 0;
  renderer_ = factory_();
}

const float* AudioClip::samples_until(size_t frame) {
  frame = std::min(frame, frames_);
  if (frame > rendered_ && renderer_) {
    // The buffer is sized on the first real need: a loop never heard takes no memory.
    if (buffer_.size() != frames_) buffer_.assign(frames_, 0.0f);
    renderer_->render_until(buffer_, frame);
    rendered_ = frame;
    if (rendered_ == frames_) renderer_.reset();
  }
  return buffer_.data();
}

const std::vector<float>& AudioClip::samples() {
  samples_until(frames_);
  return buffer_;
}

}  // namespace gc
