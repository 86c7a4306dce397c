#include "platform/core/log.hpp"

#include <cstdio>

namespace gc {
namespace {
std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> list;
  return list;
}
}  // namespace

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
  if (!quiet) {
    std::fprintf(stderr, "%s%s\n", level == LogLevel::warning ? "warning: " : "", line.c_str());
    std::fflush(stderr);
  }
}

void log_info(const std::string& line) { log_line(LogLevel::info, line); }
void log_warning(const std::string& line) { log_line(LogLevel::warning, line); }

}  // namespace gc
