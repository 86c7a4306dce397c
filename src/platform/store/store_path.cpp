/*
 * Classifies what lies at a path with lstat, stat and a look at the first 16 bytes.
 * inspect_store_path settles absent paths, dangling symlinks and special files itself and hands
 * only regular files to read_header, which checks again on the open descriptor and sets the final
 * kind. unusable_side_file applies the same regular-file test to the three names beside the file.
 * Findings go back as values; nothing is logged or changed here.
 */
#include "platform/store/store_path.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gc {
namespace {

std::string what_it_is(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// Reads the first bytes of a file that stat reported as regular. O_NONBLOCK keeps the open
// from waiting should the path have turned into a FIFO since; fstat then refuses it.
void read_header(const std::filesystem::path& file, StorePath& out) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.kind = StorePath::Kind::unreadable;
    out.problem = std::strerror(errno);
    return;
  }
  struct stat st {};
  // The check is made on the descriptor, so it holds for the very file that is read below,
  // whatever happens to the path meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.kind = StorePath::Kind::refused;
    out.problem = "a special file";
    ::close(fd);
    return;
  }
  static constexpr char magic[] = "SQLite format 3";  // with its zero byte: 16 bytes
  char head[sizeof magic] = {};
  ssize_t got = 0;
  // A read may return fewer bytes than asked for, so it is repeated until 16 are in or the file
  // ends. A 10-byte file stops with got at 10, which is neither 0 nor 16, and so does not look
  // like a database.
  while (got < static_cast<ssize_t>(sizeof head)) {
    const ssize_t n = ::read(fd, head + got, sizeof head - static_cast<size_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.kind = StorePath::Kind::unreadable;
      out.problem = std::strerror(errno);
      ::close(fd);
      return;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  out.kind = StorePath::Kind::regular;
  // An empty file is a new database.
  out.looks_like_database =
      got == 0 || (got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, magic, sizeof head) == 0);
}

}  // namespace

StorePath inspect_store_path(const std::filesystem::path& file) {
  StorePath out;
  struct stat link {};
  if (::lstat(file.c_str(), &link) != 0) {
    // Only ENOENT means absent. Another error, such as a folder that may not be searched, says
    // nothing about whether a file is there, so it must not pass for a fresh start.
    if (errno == ENOENT) return out;  // absent
    out.kind = StorePath::Kind::unreadable;
    out.problem = std::strerror(errno);
    return out;
  }
  out.through_symlink = S_ISLNK(link.st_mode);
  struct stat target = link;
  if (out.through_symlink && ::stat(file.c_str(), &target) != 0) {
    out.kind = StorePath::Kind::refused;
    out.problem = errno == ENOENT ? "a symlink to nothing"
                                  : std::string("a symlink that cannot be followed: ") + std::strerror(errno);
    return out;
  }
  if (!S_ISREG(target.st_mode)) {
    out.kind = StorePath::Kind::refused;
    out.problem = (out.through_symlink ? "a symlink to " : "") + what_it_is(target.st_mode);
    return out;
  }
  read_header(file, out);
  return out;
}

std::string unusable_side_file(const std::filesystem::path& file) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string side = file.string() + suffix;
    struct stat st {};
    if (::lstat(side.c_str(), &st) != 0) continue;  // absent: SQLite creates it when needed
    // lstat has just seen an entry under this name, so a failure of stat comes from following a
    // link.
    if (::stat(side.c_str(), &st) != 0) return "its side file '" + side + "' is a symlink to nothing";
    if (!S_ISREG(st.st_mode)) return "its side file '" + side + "' is " + what_it_is(st.st_mode);
  }
  return "";
}

}  // namespace gc
