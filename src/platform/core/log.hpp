#pragma once
// Log lines on standard error at four levels:
//   debug    what only a developer wants to see (a track's clip choice and the like)
//   info     facts about the set-up (the font fallback)
//   warning  the run goes on but differs from what was asked (progress not saved, no sound)
//   error    the one line that explains why the run stops (printed as it is, no prefix)
// A world's Log decides what reaches standard error: warnings and errors by default, each
// identical one once per world; with verbose also every debug and info line. Outside a world every warning and
// error is printed and debug and info lines are not. Tests capture the lines with a LogCapture.
#include <string>
#include <unordered_set>
#include <vector>

namespace gc {

enum class LogLevel { debug, info, warning, error };

void log_debug(const std::string& line);
void log_info(const std::string& line);
void log_warning(const std::string& line);
void log_error(const std::string& line);
void log_line(LogLevel level, const std::string& line);

// The filter of one world's log lines; the world holds it.
class Log {
 public:
  void set_verbose(bool on) { verbose_ = on; }
  bool verbose() const { return verbose_; }
  // Whether a line goes to standard error: a debug or info line when verbose, a warning or
  // error when not shown before.
  bool admit(LogLevel level, const std::string& line);

 private:
  bool verbose_ = false;
  std::unordered_set<std::string> shown_;  // level prefix + text of every warning and error shown
};

// Collects every line logged while it exists, whatever its level and whether or not it was
// printed before (and still lets the log print them unless quiet).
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

}  // namespace gc
