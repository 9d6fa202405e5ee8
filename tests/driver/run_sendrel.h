// Runs the built sendrel command with an argument list and an environment of
// the test's choosing, and collects what it writes and its exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Test_Support {

struct Command_Result {
  std::string Out;
  std::string Err;
  int Exit_Status = -1;
};

inline std::string Read_All(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return text;
}

// The environment holds only PATH and `environment`.
inline Command_Result Run_Sendrel(const std::vector<std::string>& words,
                                  const std::map<std::string, std::string>& environment) {
  const std::string program = std::string(SENDREL_BIN_DIR) + "/sendrel";
  std::vector<std::string> argument_texts{program};
  argument_texts.insert(argument_texts.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : argument_texts) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment_texts{"PATH=" + std::string(SENDREL_BIN_DIR) +
                                             ":/usr/bin:/bin"};
  for (const auto& [name, value] : environment) environment_texts.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : environment_texts) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // Standard error goes to a file so that neither stream can fill up while
  // the other is read.
  int out_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  std::FILE* err_file = std::tmpfile();
  if (err_file == nullptr) throw std::runtime_error("tmpfile");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(err_file), STDERR_FILENO);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  if (spawned != 0) {
    close(out_pipe[0]);
    std::fclose(err_file);
    throw std::runtime_error("cannot start " + program);
  }

  Command_Result result;
  result.Out = Read_All(out_pipe[0]);
  close(out_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.Exit_Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::rewind(err_file);
  result.Err = Read_All(fileno(err_file));
  std::fclose(err_file);
  return result;
}

}  // namespace Test_Support
