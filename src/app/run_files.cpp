/*
 * Checks the paths a run was given before it starts, and writes text files at its end. Each
 * function returns an empty string for success and otherwise a reason, usually the system's text
 * for errno. check_run_files takes the paths in a fixed order and stops at the first bad one,
 * skipping options left empty.
 */
#include "app/run_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace app {
namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

// Opens and closes at once: an existing file is neither created nor truncated.
std::string why_cannot_open(const std::string& path, int flags) {
  // O_NONBLOCK keeps the check from hanging on a FIFO, whose open would otherwise wait for the
  // other end.
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return reason(errno);
  ::close(fd);
  return "";
}

std::string folder_of(const std::string& path) {
  // A bare name such as "out.png" has no parent, so it gives "."; "shots/out.png" gives "shots".
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

std::string why_unreadable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return reason(errno);
  // Opening a directory read-only can succeed, so it has to be refused here.
  if (S_ISDIR(st.st_mode)) return reason(EISDIR);
  return why_cannot_open(path, O_RDONLY);
}

std::string why_unwritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return reason(EISDIR);
    return why_cannot_open(path, O_WRONLY);
  }
  // Only ENOENT may mean a new file; a denied search of the path, say, is reported as it is.
  // ENOENT also covers a missing folder, which the next checks tell apart.
  if (errno != ENOENT) return reason(errno);
  std::string folder = folder_of(path);
  if (::stat(folder.c_str(), &st) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  // The only sure test is to create the file: permissions alone miss a read-only file
  // system seen by root, or a folder such as /proc that takes no new files. It goes at once.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return reason(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return "";
}

std::string check_run_files(const Options& options) {
  if (!options.input_script.empty())
    if (std::string why = why_unreadable(options.input_script); !why.empty())
      return options.input_script + ": cannot read the input script: " + why;
  if (!options.replay.empty())
    if (std::string why = why_unreadable(options.replay); !why.empty())
      return options.replay + ": cannot read the recording: " + why;
  if (!options.screenshot.empty())
    if (std::string why = why_unwritable(options.screenshot); !why.empty())
      return options.screenshot + ": cannot write the screenshot: " + why;
  if (!options.dump.empty())
    if (std::string why = why_unwritable(options.dump); !why.empty())
      return options.dump + ": cannot write the dump: " + why;
  if (!options.record.empty())
    if (std::string why = why_unwritable(options.record); !why.empty())
      return options.record + ": cannot write the input record: " + why;
  return "";
}

std::string write_text_file(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return reason(errno);
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  // Saved before fclose, which may change errno.
  int error_number = errno;
  // fclose runs whether or not the write worked, but its error counts only if nothing failed
  // earlier, so the first cause is reported.
  if (std::fclose(file) != 0 && written) {
    written = false;
    error_number = errno;
  }
  return written ? "" : reason(error_number);
}

}  // namespace app
