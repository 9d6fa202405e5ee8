// compile FILE|VIEW...
//
// The environment's compile command. Each Ada unit file (".1.ada"
// specification, ".2.ada" body) named, or found in a view or folder named, is
// checked by GNAT's semantic analysis (gcc-12 -gnatc). The .ali it writes and
// our compile record beside it are kept in the view's library folder
// ".Darozavo/Compilation". A subunit is compiled through its library unit's
// body, whose compile covers it. Units are compiled in parallel; GNAT's
// messages are shown on standard error; the exit status is 1 when any unit
// failed. COMPILE_JOBS=N limits the parallel workers to N.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "asis/library/compile_records.h"
#include "asis/library/view_layout.h"
#include "asis/xref/ali_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* Compiler = "gcc-12";
constexpr const char* Naming_File_Name = "naming.adc";

// File names are the unit's expanded name in lower case with dots, followed
// by ".1.ada" for a specification and ".2.ada" for a body or subunit.
constexpr const char* Naming_Pragmas =
    "pragma Source_File_Name (Spec_File_Name => \"*.1.ada\", Casing => Lowercase, "
    "Dot_Replacement => \".\");\n"
    "pragma Source_File_Name (Body_File_Name => \"*.2.ada\", Casing => Lowercase, "
    "Dot_Replacement => \".\");\n";

struct Run_Result {
  bool Started = false;
  int Status = -1;  // exit status, -1 when killed by a signal
  std::string Output;
};

// Runs a program found on PATH with an argument vector (no shell) in
// Directory, standard output and error captured together.
Run_Result Run(const std::vector<std::string>& argv, const std::string& directory) {
  Run_Result result;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.Output = std::string("cannot create a pipe: ") + std::strerror(errno) + "\n";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    result.Output = "cannot run " + argv[0] + ": " + std::strerror(rc) + "\n";
    return result;
  }
  result.Started = true;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.Output.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The folders the compiler searches after the -I folders.
std::vector<std::string> Runtime_Directories() {
  std::vector<std::string> dirs;
  if (const char* path = std::getenv("ADA_INCLUDE_PATH")) {
    std::stringstream list(path);
    std::string dir;
    while (std::getline(list, dir, ':')) {
      if (!dir.empty()) dirs.push_back(View_Layout::Absolute(dir));
    }
  }
  Run_Result r = Run({Compiler, "-print-file-name=adainclude"}, "");
  if (r.Status == 0) {
    std::string dir = r.Output.substr(0, r.Output.find('\n'));
    if (!dir.empty()) dirs.push_back(dir);
  }
  return dirs;
}

// What every compile of a view's units shares.
struct View_Setup {
  bool Ready = false;
  std::string Problem;
  std::string Library_Folder;
  std::string Naming_File;
  std::string Language_Switch;
  std::vector<std::string> Include_Directories;  // the view's, then its imports'
};

void Write_If_Changed(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == text) return;
  }
  std::string temp = path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw std::runtime_error("cannot write " + path);
  }
}

View_Setup Prepare_View(const std::string& view) {
  View_Setup s;
  try {
    s.Library_Folder = View_Layout::Library_Folder(view);
    fs::create_directories(s.Library_Folder);
    s.Naming_File = s.Library_Folder + "/" + Naming_File_Name;
    Write_If_Changed(s.Naming_File, Naming_Pragmas);
    s.Language_Switch = View_Layout::Is_Ada95_View(view) ? "-gnat95" : "-gnat83";
    s.Include_Directories = View_Layout::Source_Directories(view);
    for (const auto& imported : View_Layout::Imports(view)) {
      for (const auto& dir : View_Layout::Source_Directories(imported)) s.Include_Directories.push_back(dir);
    }
    s.Ready = true;
  } catch (const std::exception& e) {
    s.Problem = e.what();
  }
  return s;
}

struct Unit_Result {
  bool Ok = false;
  std::string Messages;
};

void Remove_Quietly(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Compiles one unit file of a view into the view's library folder.
Unit_Result Compile_Unit(const std::string& file, const View_Setup& setup,
                         const std::vector<std::string>& runtime_dirs) {
  Unit_Result result;
  const std::string ali_path = Compile_Records::Ali_Path(setup.Library_Folder, file);
  const std::string record_path = Compile_Records::Record_Path(setup.Library_Folder, file);
  // What a previous compile left must not outlive a failed one.
  Remove_Quietly(record_path);
  Remove_Quietly(ali_path);

  auto before = Compile_Records::File_Digest(file);
  if (!before) {
    result.Messages = "compile: cannot read " + file + "\n";
    return result;
  }
  std::string temp_dir = setup.Library_Folder + "/.compile-XXXXXX";
  if (mkdtemp(temp_dir.data()) == nullptr) {
    result.Messages = "compile: cannot create a folder in " + setup.Library_Folder + ": " + std::strerror(errno) + "\n";
    return result;
  }
  std::string base = fs::path(file).filename().string();
  base.resize(base.size() - 3);  // "p.2.ada" -> "p.2."

  std::vector<std::string> switches{"-c", "-x", "ada", "-gnatc", "-gnatA", "-gnatec=" + setup.Naming_File,
                                    setup.Language_Switch};
  for (const auto& dir : setup.Include_Directories) switches.push_back("-I" + dir);
  std::vector<std::string> argv{Compiler};
  argv.insert(argv.end(), switches.begin(), switches.end());
  argv.insert(argv.end(), {"-o", temp_dir + "/" + base + "o", file});

  // The compiler runs in the empty temporary folder, so that nothing in the
  // caller's current directory takes part.
  Run_Result run = Run(argv, temp_dir);
  result.Messages = run.Output;
  const std::string new_ali = temp_dir + "/" + base + "ali";
  try {
    if (!run.Started || run.Status != 0 || !fs::exists(new_ali)) {
      throw std::runtime_error("compilation of " + file + " failed");
    }
    Ali_Files::Ali_File ali = Ali_Files::Read(new_ali);
    auto ali_digest = Compile_Records::File_Digest(new_ali);
    if (!ali_digest) throw std::runtime_error("cannot read " + new_ali);
    std::vector<std::string> search{fs::path(file).parent_path().string()};
    search.insert(search.end(), setup.Include_Directories.begin(), setup.Include_Directories.end());
    search.insert(search.end(), runtime_dirs.begin(), runtime_dirs.end());
    Compile_Records::Compile_Record record = Compile_Records::Make_Record(file, switches, ali, *ali_digest, search);
    if (record.Own_Sources.front().Digest != *before) {
      throw std::runtime_error(file + " changed while it was being compiled");
    }
    fs::rename(new_ali, ali_path);
    Compile_Records::Write(record_path, record);
    result.Ok = true;
  } catch (const std::exception& e) {
    Remove_Quietly(record_path);
    Remove_Quietly(ali_path);
    result.Messages += std::string("compile: ") + e.what() + "\n";
  }
  Remove_Quietly(temp_dir);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: compile FILE|VIEW...\n";
    return 1;
  }
  bool failed = false;
  std::vector<std::string> files;
  auto add = [&files](const std::string& f) {
    if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = View_Layout::Absolute(argv[i]);
    std::error_code ec;
    std::vector<std::string> found;
    if (fs::is_directory(arg, ec)) {
      if (!View_Layout::Is_View_Name(arg) && View_Layout::Enclosing_View(arg).empty()) {
        std::cerr << "compile: " << argv[i] << " is not in a view\n";
        failed = true;
        continue;
      }
      found = View_Layout::Unit_Files(arg);
    } else if (fs::is_regular_file(arg, ec) && View_Layout::Is_Unit_File(arg)) {
      found.push_back(arg);
    } else {
      std::cerr << "compile: " << argv[i] << " is not an Ada unit file or view\n";
      failed = true;
      continue;
    }
    for (const auto& f : found) {
      // A subunit is compiled with its library unit's body.
      std::string compiled = View_Layout::Library_Body_File(f);
      if (compiled.empty()) {
        std::cerr << "compile: the parent body of the subunit " << f << " is missing\n";
        failed = true;
      } else if (View_Layout::Enclosing_View(compiled).empty()) {
        std::cerr << "compile: " << f << " is not in a view\n";
        failed = true;
      } else {
        add(compiled);
      }
    }
  }

  std::map<std::string, View_Setup> views;
  for (const auto& f : files) {
    std::string view = View_Layout::Enclosing_View(f);
    if (views.find(view) == views.end()) views[view] = Prepare_View(view);
  }
  const std::vector<std::string> runtime_dirs = Runtime_Directories();

  std::mutex output_lock;
  std::atomic<size_t> next{0};
  std::atomic<bool> any_failed{false};
  auto worker = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      const View_Setup& setup = views.at(View_Layout::Enclosing_View(files[i]));
      Unit_Result r;
      if (!setup.Ready) {
        r.Messages = "compile: " + files[i] + ": " + setup.Problem + "\n";
      } else {
        r = Compile_Unit(files[i], setup, runtime_dirs);
      }
      if (!r.Ok) any_failed = true;
      if (!r.Messages.empty()) {
        std::lock_guard<std::mutex> lock(output_lock);
        std::cerr << r.Messages << std::flush;
      }
    }
  };
  // One worker per core, or COMPILE_JOBS workers when that is set (a caller
  // that runs several compiles at once shares the cores among them).
  size_t jobs = std::max(1u, std::thread::hardware_concurrency());
  if (const char* limit = std::getenv("COMPILE_JOBS")) {
    char* end = nullptr;
    long n = std::strtol(limit, &end, 10);
    if (end != limit && *end == '\0' && n > 0) jobs = static_cast<size_t>(n);
  }
  jobs = std::min(jobs, files.size());
  std::vector<std::thread> threads;
  for (size_t j = 0; j < jobs; ++j) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  return failed || any_failed ? 1 : 0;
}
