#pragma once
// Everything game code needs from physics: bodies, colliders, layer masks and queries.
#include "platform/physics/collider.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/physics_queries.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
