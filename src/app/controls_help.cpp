/*
 * Builds the table of controls printed below the usage text. It finds the settings file from the
 * raw arguments, loads the bindings from it and lays out one row per action, then the fixed
 * controls.
 */
#include "app/controls_help.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/input/bindings.hpp"
#include "platform/store/settings_store.hpp"

namespace app {

std::string controls_help(const std::vector<std::string>& args) {
  if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) ==
      args.end())
    return "";
  std::filesystem::path dir;
  // Scans the arguments itself because parse_command_line stops at --help: a --data-dir behind it
  // counts here too. The last one wins.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--data-dir") dir = args[i + 1];
  if (dir.empty()) dir = gc::SettingsStore::default_data_dir();
  gc::SettingsStore store;  // in memory: the defaults, unless there is a file to read
  std::error_code ec;
  // Only a file that is there: asking for help never creates one.
  if (!dir.empty() && std::filesystem::is_regular_file(dir / gc::SettingsStore::file_name, ec))
    store.open(dir / gc::SettingsStore::file_name);
  const gc::Bindings bindings = gc::load_bindings(store);
  // Pads to columns 20 and 34, with at least one space after a text that is too long: "  aim"
  // grows from 5 to 20 characters, and a 25-character line becomes 26.
  auto row = [](const std::string& what, const std::string& keyboard, const std::string& pad) {
    std::string line = "  " + what;
    line.resize(std::max<size_t>(line.size() + 1, 20), ' ');
    line += keyboard;
    line.resize(std::max<size_t>(line.size() + 1, 34), ' ');
    return line + pad + "\n";
  };
  std::string text = "controls (keyboard and mouse, controller; rebind them in the settings panel):\n";
  for (size_t a = 0; a < gc::kActionCount; ++a) {
    const gc::Action action = static_cast<gc::Action>(a);
    text += row(gc::action_label(action), bindings.get(action, gc::Bindings::Side::keyboard).name(),
                bindings.get(action, gc::Bindings::Side::pad).name());
  }
  // These rows are fixed text, not read from the bindings.
  text += row("aim", "mouse", "right stick");
  text += row("move (also)", "arrow keys", "left stick");
  text += row("full screen", "F11", "");
  return text;
}

}  // namespace app
