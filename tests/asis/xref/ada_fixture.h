// Small helpers for tests that compile Ada fixture units with gcc-12: a
// temporary folder that removes itself, file writing and a process runner.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; Run_Program passes it on so that the child gets
// the same environment.
extern char** environ;

namespace Ada_Fixture {

// Owns its folder from construction to destruction. Copying is deleted because the first copy
// destroyed would remove the folder under the other.
class Temp_Dir {
 public:
  Temp_Dir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "sendrel-xref-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~Temp_Dir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Temp_Dir(const Temp_Dir&) = delete;
  Temp_Dir& operator=(const Temp_Dir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

inline void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Status stays -1 when the program could not be started or did not exit normally.
struct Run_Result {
  int Status = -1;
  std::string Output;  // standard output and standard error together
};

// Runs argv[0] (found on PATH) with its output captured in a file.
inline Run_Result Run_Program(const std::vector<std::string>& argv, const std::string& directory = "") {
  Temp_Dir out_dir;
  const std::string out_path = out_dir / "out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order added, so descriptor 1 must already be the file when 2 is made a
  // copy of it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::string old_dir;
  if (!directory.empty()) {
    // The child inherits the current folder, so the whole process moves there for the spawn and
    // back right after.
    old_dir = std::filesystem::current_path().string();
    std::filesystem::current_path(directory);
  }
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  if (!old_dir.empty()) std::filesystem::current_path(old_dir);
  posix_spawn_file_actions_destroy(&actions);
  Run_Result r;
  // posix_spawnp returns the error number itself; without a child there is nothing to wait for.
  if (rc != 0) {
    r.Output = "cannot start " + argv[0];
    return r;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.Output = Read(out_path);
  return r;
}

// The naming pragmas for .1.ada / .2.ada unit files.
inline const char* Naming_Pragmas() {
  // The star stands for the unit name, so the subunit P.Do_It is found in p.do_it.2.ada.
  return "pragma Source_File_Name (Spec_File_Name => \"*.1.ada\", Casing => Lowercase, "
         "Dot_Replacement => \".\");\n"
         "pragma Source_File_Name (Body_File_Name => \"*.2.ada\", Casing => Lowercase, "
         "Dot_Replacement => \".\");\n";
}

}  // namespace Ada_Fixture
