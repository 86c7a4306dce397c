#pragma once
// The two stored switch states of the sound registry and the music player:
//   "sounds": 1 = sound effects muted, 0 or absent = on;
//   "music":  1 = music on, 0 or absent = off.
// Both are read without a default, so an absent key reads 0.
namespace audio_keys {

int sounds();
void set_sounds(int value);
int music();
void set_music(int value);

}  // namespace audio_keys
