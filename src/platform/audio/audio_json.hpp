#pragma once
// The sound and music files read through the engine's checked JSON reader: every value is
// checked, and a bad one is reported with the path of the field that holds it
// ("layers[1].envelope.attack: expected a number ...").
#include "platform/core/game_object.hpp"  // reflection.hpp needs it complete
#include "platform/core/json_check.hpp"
#include "platform/core/reflection.hpp"

namespace gc::audio_json {

using json_check::expect_object;
using json_check::fail_at;
using json_check::ObjectReader;
using json_check::parse_file;

}  // namespace gc::audio_json
