// Parse throughput over the compiler's runtime sources, all read into memory
// first so that only lexing, parsing and tree building are timed.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asis/syntax/parser.h"

namespace {

std::string Runtime_Source_Folder() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    char prog[] = "gcc-12";
    char arg[] = "-print-file-name=adainclude";
    char* argv[] = {prog, arg, nullptr};
    execvp(prog, argv);
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

struct Source {
  std::string name;
  std::string text;
};

const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = [] {
    std::vector<Source> v;
    std::string folder = Runtime_Source_Folder();
    if (folder.empty() || !std::filesystem::is_directory(folder)) return v;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      auto ext = e.path().extension();
      if (ext != ".ads" && ext != ".adb") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      v.push_back({e.path().string(), s.str()});
    }
    return v;
  }();
  return sources;
}

void BM_Parse_Runtime_Sources(benchmark::State& state) {
  const auto& sources = Sources();
  if (sources.empty()) {
    state.SkipWithError("runtime sources not found");
    return;
  }
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& s : sources) {
      auto tree = Asis::Syntax::Parse_Unit(s.name, s.text);
      benchmark::DoNotOptimize(tree->nodes.size());
      bytes += static_cast<std::int64_t>(s.text.size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Parse_Runtime_Sources)->Unit(benchmark::kMillisecond);

}  // namespace
