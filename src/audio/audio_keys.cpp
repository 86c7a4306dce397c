/*
 * Passes both switch states straight to the progress store, keeping no copy here and checking no
 * value range.
 */
#include "audio/audio_keys.hpp"

#include "progression/progress_keys.hpp"

namespace audio_keys {

int sounds() { return progress::read(progress::sounds_muted); }
void set_sounds(int value) { progress::write(progress::sounds_muted, value); }
int music() { return progress::read(progress::music_on); }
void set_music(int value) { progress::write(progress::music_on, value); }

}  // namespace audio_keys
