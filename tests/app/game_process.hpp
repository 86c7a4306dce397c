#pragma once
// Starts the game executable as a child process with a private HOME, XDG_DATA_HOME and
// --data-dir (runs never touch the real user's files), collects its standard error and exit
// code, and can send it a signal once it is running.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game_process {

namespace fs = std::filesystem;

struct Result {
  int exit_code = -1;      // -1 when the process did not exit by itself in time
  int killed_by = 0;       // the signal that killed it, 0 when it exited
  std::string error_text;  // what it wrote to standard error
};

struct Launch {
  std::vector<std::string> args;
  // Variables set (a value) or removed (std::nullopt) on top of the test's environment.
  std::map<std::string, std::optional<std::string>> env;
  int send_signal = 0;  // sent once the game has opened its store, 0 for none
  // Only a hung game runs this long: a loaded CI machine plays the long runs several times
  // slower than a desktop does, and a run that is merely slow must not count as a hang.
  std::chrono::seconds time_limit{240};
};

// A fresh folder for one run; holds the home folder and the data folder.
inline fs::path fresh_folder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("gatecrawl_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "home");
  fs::create_directories(dir / "data");
  return dir;
}

inline Result run(const fs::path& folder, Launch launch) {
  launch.env.try_emplace("SDL_VIDEODRIVER", "dummy");
  launch.env.try_emplace("SDL_AUDIODRIVER", "dummy");
  launch.env["HOME"] = (folder / "home").string();
  launch.env["XDG_DATA_HOME"] = (folder / "home").string();
  std::vector<std::string> argv{GATECRAWL_BINARY, "--data-dir", (folder / "data").string()};
  argv.insert(argv.end(), launch.args.begin(), launch.args.end());

  // Everything the child needs is built before the fork: between fork and exec only
  // async-signal-safe calls are allowed.
  std::vector<std::string> envp;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (!launch.env.count(entry.substr(0, entry.find('=')))) envp.push_back(entry);
  }
  for (const auto& [name, value] : launch.env)
    if (value) envp.push_back(name + "=" + *value);
  std::vector<char*> c_argv, c_envp;
  for (auto& a : argv) c_argv.push_back(a.data());
  for (auto& e : envp) c_envp.push_back(e.data());
  c_argv.push_back(nullptr);
  c_envp.push_back(nullptr);

  int err_pipe[2];
  if (::pipe(err_pipe) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::close(err_pipe[0]);
    ::execve(c_argv[0], c_argv.data(), c_envp.data());
    ::_exit(127);
  }
  ::close(err_pipe[1]);
  ::fcntl(err_pipe[0], F_SETFL, O_NONBLOCK);

  Result result;
  auto read_errors = [&] {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(err_pipe[0], buffer, sizeof buffer)) > 0) result.error_text.append(buffer, size_t(n));
  };
  const auto deadline = std::chrono::steady_clock::now() + launch.time_limit;
  const fs::path store = folder / "data" / "settings.db";
  bool signalled = launch.send_signal == 0;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    read_errors();
    if (!signalled && fs::exists(store)) {
      // The store opens during start-up; a few more frames and the game is in its loop.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ::kill(pid, launch.send_signal);
      signalled = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      read_errors();
      ::close(err_pipe[0]);
      return result;  // exit_code stays -1: it hung
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  read_errors();
  ::close(err_pipe[0]);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.killed_by = WTERMSIG(status);
  return result;
}

}  // namespace game_process
