// What the whole-run benchmarks share: the repair options they pass to
// sendrel and the runner that times a built program as a child process.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace Bench_Support {

// Every repair option but Replace_Rename_Aliases, which sendrel refuses.
inline const std::vector<std::string> Repair_Options = {
    "Adjust_In_Out_Parameters", "Reorder_Aggregate_Associations", "Expand_Multi_Name_Declarations",
    "Expand_Multi_Name_Withs", "Move_Representation_Clauses", "Modify_Renaming", "Name_Literals",
    "Name_Nested_Loops", "Name_Nested_Blocks", "Name_Parameter_Associations", "Name_Aggregate_Associations",
    "Name_Instance_Associations", "Add_Default_Parameters", "Add_Parameter_Modes", "Add_Short_Circuits",
    "Replace_Case_Others", "Replace_Case_Ranges", "Replace_Aggregate_Others", "Convert_To_Exit_When",
    "Add_Loop_Name_To_Exit", "Add_Operator_Renames", "Qualify_References", "Add_Explicit_Index_Types",
    "Make_Anonymous_Array_Types_Explicit", "Make_Raises_Explicit", "Repair_With_Clauses",
    "Alphabetize_Context_Clauses", "Alphabetize_Rename_Declarations", "Remove_Use_Clauses",
    "Remove_Use_Type_Clauses", "Remove_Unwanted_Pragmas"};

// The null-terminated pointer array of Texts, for posix_spawn; valid while
// Texts lives unchanged.
inline std::vector<char*> Pointers(std::vector<std::string>& Texts) {
  std::vector<char*> pointers;
  for (auto& t : Texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Added ("NAME=value" texts) followed by our own environment; the first
// definition of a name wins.
inline std::vector<std::string> Environment_With(const std::vector<std::string>& Added) {
  std::vector<std::string> env = Added;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

struct Child_Cost {
  int status = -1;           // exit status, 128 + the signal, -1 when not run
  double seconds = 0;        // elapsed time from start to end
  double cpu_seconds = 0;    // the child's processor time (user and system)
  long peak_kib = 0;         // the child's maximum resident set
};

// Runs Argv in Folder with Environment added to ours, standard output and
// error to Log; its status, times and peak memory.
inline Child_Cost Run(std::vector<std::string> Argv, const std::string& Folder,
                      const std::vector<std::string>& Environment, const std::string& Log) {
  std::vector<std::string> env_text = Environment_With(Environment);
  auto env = Pointers(env_text);
  auto arg = Pointers(Argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, Folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  Child_Cost cost;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, arg[0], &actions, nullptr, arg.data(), env.data()) == 0) {
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid) {
      cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
      cost.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
      cost.peak_kib = usage.ru_maxrss;
    }
  }
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

}  // namespace Bench_Support
