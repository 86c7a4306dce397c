#pragma once
// Running a test's checks in a child process: to give up root (root reads and writes any file
// whatever its mode bits, so permission cases need another user), and to turn a hang into a
// failure instead of a test run that never ends.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

namespace gc {

enum class ChildResult { passed, failed, hung, no_unprivileged_user };

// The user and group "nobody" on Debian.
inline constexpr uid_t unprivileged_id = 65534;

// Runs `body` (with gtest checks) in a forked child; its failures print there and make it
// fail. With `unprivileged`, a child of root first becomes the user nobody.
inline ChildResult run_in_child(const std::function<void()>& body, bool unprivileged, std::chrono::seconds timeout) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid < 0) return ChildResult::failed;
  if (pid == 0) {
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(unprivileged_id) != 0 || ::setuid(unprivileged_id) != 0))
      ::_exit(77);
    body();
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  const auto give_up = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= give_up) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return ChildResult::hung;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status)) return ChildResult::failed;
  if (WEXITSTATUS(status) == 77) return ChildResult::no_unprivileged_user;
  return WEXITSTATUS(status) == 0 ? ChildResult::passed : ChildResult::failed;
}

}  // namespace gc
