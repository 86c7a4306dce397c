#pragma once
// Everything a gameplay component needs from the engine core.
#include "platform/core/component.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
