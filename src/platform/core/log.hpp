#pragma once
// Plain developer log lines on standard error: information and warnings, nothing else.
// Tests capture the lines with a LogCapture.
#include <functional>
#include <string>
#include <vector>

namespace gc {

enum class LogLevel { info, warning };

void log_info(const std::string& line);
void log_warning(const std::string& line);

// Collects every line logged while it exists (and still prints them unless quiet).
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  int count(const std::string& fragment) const;
  void clear() { lines_.clear(); }

 private:
  friend void log_line(LogLevel, const std::string&);
  std::vector<std::string> lines_;
  bool quiet_;
};

void log_line(LogLevel level, const std::string& line);

}  // namespace gc
