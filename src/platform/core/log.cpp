#include "platform/core/log.hpp"

#include <cstdio>

#include "platform/core/world.hpp"

namespace gc {
namespace {
// The live captures. Test-only machinery: a capture must also see lines logged outside any
// world (the store and the readers are tested without one), so the list cannot live on one.
std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> list;
  return list;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return "debug: ";
    case LogLevel::warning:
      return "warning: ";
    case LogLevel::info:
    case LogLevel::error:
      break;
  }
  return "";
}

bool shown_outside_a_world(LogLevel level) { return level == LogLevel::warning || level == LogLevel::error; }
}  // namespace

bool Log::admit(LogLevel level, const std::string& line) {
  // Debug and info lines are a trace: asked for with --verbose, each occurrence counts.
  if (level == LogLevel::debug || level == LogLevel::info) return verbose_;
  return shown_.insert(prefix(level) + line).second;
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) { captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(captures(), this); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }
int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

void log_line(LogLevel level, const std::string& line) {
  bool quiet = false;
  for (LogCapture* c : captures()) {
    c->lines_.push_back(line);
    quiet = quiet || c->quiet_;
  }
  if (quiet) return;
  World* world = World::current();
  if (world ? !world->log().admit(level, line) : !shown_outside_a_world(level)) return;
  std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
  std::fflush(stderr);
}

void log_debug(const std::string& line) { log_line(LogLevel::debug, line); }
void log_info(const std::string& line) { log_line(LogLevel::info, line); }
void log_warning(const std::string& line) { log_line(LogLevel::warning, line); }
void log_error(const std::string& line) { log_line(LogLevel::error, line); }

}  // namespace gc
