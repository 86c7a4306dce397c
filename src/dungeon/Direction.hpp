#pragma once
// The four steps a layout walker can take.
enum class Direction { up = 0, left = 1, down = 2, right = 3 };
