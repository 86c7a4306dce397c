#pragma once
// The text format of pixel art (see assets/sprites/README.md):
//
//   # a comment
//   ppu 16                  pixels per world unit for the sprites that follow (default 16)
//   color k #5a3b2e         a colour key for this file, on top of the shared palette
//   sprite idle             starts the sprite "<file>/idle" (a sprite named like its file is
//                           named by the file alone: "ui/crosshair")
//   pivot 0.5 0             its pivot, fractions of the frame from the left and from the bottom
//   frame                   a frame: the grid rows follow, up to the next empty line
//   ..kk..
//   .kddk.
//
// '.' is always transparent. Every row of a frame has the same width and every frame of a
// sprite the same size. A malformed file throws LoadError "FILE:LINE: REASON".
#include <map>
#include <string>
#include <vector>

#include "platform/render/sprite.hpp"

namespace gc {

using Palette = std::map<char, uint32_t>;  // key -> 0xAARRGGBB

// Parses "KEY #rrggbb[aa]" lines (comments and blank lines allowed) into palette.
void parse_palette(const std::string& text, const std::string& source, Palette& palette);

// Parses a sprite file. prefix is the file's name under sprites/ without extension ("player").
std::vector<SpriteSheet> parse_sprite_file(const std::string& text, const std::string& source,
                                           const std::string& prefix, const Palette& shared);

}  // namespace gc
