#pragma once
// Parsing of the game's command line.
#include <string>
#include <vector>

#include "app/options.hpp"

namespace app {

struct ParseResult {
  Options options;
  bool ok = true;
  bool exit_now = false;  // --help or --version: print `message` and exit 0
  std::string message;    // the one-line error, or the help / version text
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
