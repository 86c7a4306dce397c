#pragma once
// A fresh folder under the system's temporary folder, removed with the object. Every run of
// the game binary from a test gets one as its --data-dir, so that no test reads or writes the
// real user's settings.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "gatecrawl_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The --data-dir argument for a game run, quoted for the shell.
  std::string data_dir_arg() const { return " --data-dir '" + path_.string() + "' "; }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
