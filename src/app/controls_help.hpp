#pragma once
// The controls part of --help: the bindings in force, read from the settings file that the
// same command line would use (the defaults when there is none yet).
#include <string>
#include <vector>

namespace app {

// "" unless args ask for --help (or -h).
std::string controls_help(const std::vector<std::string>& args);

}  // namespace app
