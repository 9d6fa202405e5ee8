// Parse throughput over the compiler's runtime sources, all read into memory
// first so that only lexing, parsing and tree building are timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asis/library/library_state.h"
#include "asis/syntax/parser.h"

namespace {

struct Source {
  std::string name;
  std::string text;
};

// The folder is read on the first call only; the static vector then serves later calls. It stays
// empty when the runtime directory is unknown or is not a directory, which the benchmark reports
// as an error instead of timing nothing.
const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = [] {
    std::vector<Source> v;
    const std::string& folder = Asis_Libraries::Runtime_Directory();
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
      // Using the node count keeps the optimizer from dropping a parse whose tree is otherwise
      // unused.
      benchmark::DoNotOptimize(tree->nodes.size());
      bytes += static_cast<std::int64_t>(s.text.size());
    }
  }
  // The byte count runs over all iterations, as the library divides it by the total time: three
  // passes over 10 MiB report 30 MiB.
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Parse_Runtime_Sources)->Unit(benchmark::kMillisecond);

}  // namespace
