#pragma once
// The names of the raw axes that Input::get_axis_raw reads. The keys behind each axis are the
// input layer's own; callers name an axis through these so a misspelt one fails to compile.
namespace gc::axes {

inline constexpr char Horizontal[] = "Horizontal";  // A/Left -1, D/Right +1
inline constexpr char Vertical[] = "Vertical";      // S/Down -1, W/Up +1

}  // namespace gc::axes
