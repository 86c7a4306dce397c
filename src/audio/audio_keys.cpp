#include "audio/audio_keys.hpp"

#include "platform/store/settings_store.hpp"

namespace audio_keys {

int sounds() { return gc::settings().get_int("sounds"); }
void set_sounds(int value) { gc::settings().set_int("sounds", value); }
int music() { return gc::settings().get_int("music"); }
void set_music(int value) { gc::settings().set_int("music", value); }

}  // namespace audio_keys
