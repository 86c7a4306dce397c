#pragma once
// How the sound and music switches show their state: the button's image takes a colour and
// its label a text ("SOUNDS: ON", "MUSIC: OFF").
#include <string>

#include "platform/core/engine.hpp"

namespace audio_switch {

void show(const gc::Ref<gc::GameObject>& image_object, gc::Color colour, const gc::Ref<gc::GameObject>& label_object,
          const std::string& label);

}  // namespace audio_switch
