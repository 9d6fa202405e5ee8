// Cost of a full repair run against the compiler's own semantic check, on
// the views of the real-code check (scripts/corpus-check.sh prepares them:
// downloaded once, made into a view, checked to compile).
//
// For each corpus, side by side and repeated (the minimum counts, since the
// machine may be busy): GNAT's serial -gnatc over the view's units (the
// compile command with one worker), and sendrel -Effort_Only with every
// repair option. Prints both times, their ratio and sendrel's peak memory
// (getrusage of the child) against the size of the view's sources; then the
// walk without repairs and, per repair option, its time alone minus the
// time of that walk.
//
//   bench_corpus_repair_cost [CORPUS...]     (default: ncursesada florist)
//
// SENDREL_BENCH_REPEATS sets the repetitions (default 3),
// SENDREL_CORPUS_CACHE the download cache (default BUILD/corpus-cache) and
// SENDREL_CORPORA another list of corpora (corpus-check.sh --corpora), for
// libraries outside the repository.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using Bench_Support::Child_Cost;
using Bench_Support::Repair_Options;
using Bench_Support::Run;

std::uintmax_t Source_Bytes(const fs::path& view, int& units) {
  std::uintmax_t bytes = 0;
  units = 0;
  for (auto it = fs::recursive_directory_iterator(view); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path().filename().string().front() == '.') {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".ada") {
      bytes += it->file_size();
      ++units;
    }
  }
  return bytes;
}

struct Minimum {
  double value = std::numeric_limits<double>::infinity();
  void Add(double v) { value = std::min(value, v); }
};

int Bench_Corpus(const std::string& corpus, const fs::path& prepared, int repeats) {
  const fs::path bin = fs::path(SENDREL_BINARY_DIR) / "bin";
  const fs::path work = fs::path(SENDREL_BINARY_DIR) / "bench-corpus" / "runs" / corpus;
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  fs::copy(prepared / corpus / "base", work, fs::copy_options::recursive);
  fs::copy(fs::path(SENDREL_SOURCE_DIR) / "examples" / "policy_home", work / "policy_home",
           fs::copy_options::recursive);
  const std::string view = (work / (corpus + ".ss") / (corpus + ".wrk")).string();
  const std::vector<std::string> environment = {"OV_HOME=" + (work / "policy_home").string(),
                                                "PATH=" + bin.string() + ":" + std::getenv("PATH")};
  const std::string log = (work / "log.txt").string();

  auto compile = [&] {
    Child_Cost c = Run({(bin / "compile").string(), view}, work.string(), {"COMPILE_JOBS=1"}, log);
    if (c.status != 0) std::fprintf(stderr, "%s: the view does not compile (see %s)\n", corpus.c_str(), log.c_str());
    return c;
  };
  auto sendrel = [&](const std::vector<std::string>& options) {
    std::vector<std::string> argv = {(bin / "sendrel").string(), "-Effort_Only"};
    for (const auto& o : options) argv.push_back("-" + o);
    argv.push_back(view);
    Child_Cost c = Run(argv, work.string(), environment, log);
    if (c.status != 0) std::fprintf(stderr, "%s: sendrel ended with status %d (see %s)\n", corpus.c_str(), c.status, log.c_str());
    return c;
  };

  int units = 0;
  const std::uintmax_t bytes = Source_Bytes(view, units);
  Minimum gnat, full, walk;
  long peak_kib = 0;
  for (int r = 0; r < repeats; ++r) {
    Child_Cost g = compile();
    if (g.status != 0) return 1;
    gnat.Add(g.seconds);
    Child_Cost s = sendrel(Repair_Options);
    if (s.status != 0) return 1;
    full.Add(s.seconds);
    peak_kib = std::max(peak_kib, s.peak_kib);
  }
  // The walk runs beside every option, so that its minimum comes from as
  // many runs as there are options.
  std::vector<Minimum> alone(Repair_Options.size());
  for (int r = 0; r < repeats; ++r) {
    for (std::size_t o = 0; o < Repair_Options.size(); ++o) {
      alone[o].Add(sendrel({Repair_Options[o]}).seconds);
      walk.Add(sendrel({}).seconds);
    }
  }
  const double source_mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  const double peak_mib = static_cast<double>(peak_kib) / 1024.0;
  std::printf("%s: %d unit files, %.2f MiB of source\n", corpus.c_str(), units, source_mib);
  std::printf("  %-40s %7.2f s\n", "GNAT -gnatc, serial", gnat.value);
  std::printf("  %-40s %7.2f s   ratio %.3f\n", "sendrel -Effort_Only, every repair", full.value,
              full.value / gnat.value);
  std::printf("  %-40s %7.1f MiB = %.1f times the source\n", "sendrel peak memory", peak_mib, peak_mib / source_mib);
  std::printf("  %-40s %7.2f s\n", "walk without repairs", walk.value);
  for (std::size_t o = 0; o < Repair_Options.size(); ++o) {
    std::printf("  %-40s %+7.2f s\n", Repair_Options[o].c_str(), alone[o].value - walk.value);
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> corpora;
  for (int i = 1; i < argc; ++i) corpora.emplace_back(argv[i]);
  if (corpora.empty()) corpora = {"ncursesada", "florist"};
  int repeats = 3;
  if (const char* r = std::getenv("SENDREL_BENCH_REPEATS")) repeats = std::max(1, std::atoi(r));

  // The views, as the real-code check makes them.
  const fs::path prepared = fs::path(SENDREL_BINARY_DIR) / "bench-corpus" / "prepared";
  std::vector<std::string> prepare = {(fs::path(SENDREL_SOURCE_DIR) / "scripts" / "corpus-check.sh").string(),
                                      "--build", SENDREL_BINARY_DIR, "--out", prepared.string(), "--prepare-only"};
  if (const char* cache = std::getenv("SENDREL_CORPUS_CACHE")) {
    prepare.push_back("--cache");
    prepare.push_back(cache);
  }
  if (const char* list = std::getenv("SENDREL_CORPORA")) {
    prepare.push_back("--corpora");
    prepare.push_back(list);
  }
  for (const auto& c : corpora) {
    prepare.push_back("--corpus");
    prepare.push_back(c);
  }
  fs::create_directories(prepared);
  Child_Cost p = Run(prepare, SENDREL_SOURCE_DIR, {}, (prepared / "prepare.log").string());
  if (p.status != 0) {
    std::fprintf(stderr, "corpus_repair_cost: cannot prepare the views (see %s)\n",
                 (prepared / "prepare.log").string().c_str());
    return 1;
  }
  std::printf("Full repair run against GNAT's semantic check (minimum of %d runs)\n", repeats);
  int status = 0;
  for (const auto& c : corpora) status |= Bench_Corpus(c, prepared, repeats);
  return status;
}
