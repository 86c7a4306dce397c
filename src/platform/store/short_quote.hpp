#pragma once
// Quoting text that came out of a file in a log line: a stored string can be megabytes long
// or hold line breaks, and one warning must stay one readable line.
#include <cstdio>
#include <string>
#include <string_view>

namespace gc {

// `text` in single quotes, cut after `limit` bytes (never inside a UTF-8 sequence) with "…"
// marking the cut; control characters are written as \xNN.
inline std::string short_quote(std::string_view text, size_t limit = 32) {
  size_t cut = text.size();
  if (cut > limit) {
    cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  }
  std::string out = "'";
  for (unsigned char c : text.substr(0, cut)) {
    if (c < 0x20 || c == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (cut < text.size()) out += "\u2026";
  return out + "'";
}

}  // namespace gc
