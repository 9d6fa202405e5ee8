// How evenly a full repair run spends its time over the units of a library:
// for each corpus of the real-code check (scripts/corpus-check.sh prepares
// the views), sendrel -Effort_Only with every repair option runs over the
// view, and each unit's time is taken from its log: from the line that
// starts the unit ("Processing FILE", written and flushed as the unit
// starts) to the line after its work. Prints, per corpus, the median unit's
// time per KiB, the slowest unit's and their ratio: a unit whose cost grows
// faster than its size shows as a large ratio. A unit counts as at least
// 4 KiB, so that the fixed cost of a tiny unit does not pass for a slow one,
// and the first unit of the run, which also pays for opening the library
// (Standard's declarations and the links of the units it reads first), is
// left out.
//
//   bench_unit_cost_spread [--corpora FILE] [CORPUS...]
//
// Default: every corpus of tests/corpus/corpora.txt (or of FILE, a list in
// its format, for libraries outside the repository). SENDREL_BENCH_REPEATS
// sets the repetitions (default 3; each unit's least time counts), and
// SENDREL_CORPUS_CACHE the download cache (default BUILD/corpus-cache).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using Bench_Support::Environment_With;
using Bench_Support::Pointers;
using Bench_Support::Repair_Options;
using Bench_Support::Run;
using Clock = std::chrono::steady_clock;

// Runs sendrel and times each unit from the lines of its log as they come.
// The units' times by file; empty when the run failed.
std::map<std::string, double> Unit_Times(std::vector<std::string> argv, const std::string& folder,
                                         const std::vector<std::string>& environment, std::string& first) {
  std::map<std::string, double> times;
  int out[2];
  if (pipe(out) != 0) return times;
  std::vector<std::string> env_text = Environment_With(environment);
  auto env = Pointers(env_text);
  auto arg = Pointers(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, arg[0], &actions, nullptr, arg.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return times;
  }
  std::string pending;
  std::string unit;
  Clock::time_point started;
  auto line_seen = [&](const std::string& line, Clock::time_point at) {
    const std::string mark = " Processing ";
    const auto processing = line.find(mark);
    if (!unit.empty()) times[unit] += std::chrono::duration<double>(at - started).count();
    unit = processing == std::string::npos ? "" : line.substr(processing + mark.size());
    if (first.empty()) first = unit;
    started = at;
  };
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    const Clock::time_point at = Clock::now();
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      // Only the lines that start a unit or end the walk bound a unit's
      // time; the repairs' own lines fall inside it.
      if (line.find(" Processing ") != std::string::npos || line.find("Traversal Complete") != std::string::npos) {
        line_seen(line, at);
      }
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) times.clear();
  return times;
}

int Bench_Corpus(const std::string& corpus, const fs::path& prepared, int repeats) {
  const fs::path bin = fs::path(SENDREL_BINARY_DIR) / "bin";
  const fs::path work = fs::path(SENDREL_BINARY_DIR) / "bench-spread" / "runs" / corpus;
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  fs::copy(prepared / corpus / "base", work, fs::copy_options::recursive);
  fs::copy(fs::path(SENDREL_SOURCE_DIR) / "examples" / "policy_home", work / "policy_home",
           fs::copy_options::recursive);
  const std::string view = (work / (corpus + ".ss") / (corpus + ".wrk")).string();
  const std::string log = (work / "compile.log").string();
  if (Run({(bin / "compile").string(), view}, work.string(), {}, log).status != 0) {
    std::fprintf(stderr, "%s: the view does not compile (see %s)\n", corpus.c_str(), log.c_str());
    return 1;
  }
  const std::vector<std::string> environment = {"OV_HOME=" + (work / "policy_home").string(),
                                                "PATH=" + bin.string() + ":" + std::getenv("PATH")};
  std::vector<std::string> argv = {(bin / "sendrel").string(), "-Effort_Only"};
  for (const auto& o : Repair_Options) argv.push_back("-" + o);
  argv.push_back(view);

  std::map<std::string, double> least;
  std::string first;
  for (int r = 0; r < repeats; ++r) {
    const auto times = Unit_Times(argv, work.string(), environment, first);
    if (times.empty()) {
      std::fprintf(stderr, "%s: sendrel failed\n", corpus.c_str());
      return 1;
    }
    for (const auto& [unit, seconds] : times) {
      auto [it, fresh] = least.emplace(unit, seconds);
      if (!fresh) it->second = std::min(it->second, seconds);
    }
  }
  struct Unit_Cost {
    double per_kib;
    double seconds;
    double kib;
    std::string unit;
  };
  std::vector<Unit_Cost> costs;
  for (const auto& [unit, seconds] : least) {
    if (unit == first) continue;
    const double kib = static_cast<double>(fs::file_size(unit, ec)) / 1024.0;
    if (ec) continue;
    costs.push_back({seconds * 1000.0 / std::max(kib, 4.0), seconds, kib, unit});
  }
  if (costs.empty()) return 1;
  std::sort(costs.begin(), costs.end(), [](const Unit_Cost& a, const Unit_Cost& b) { return a.per_kib < b.per_kib; });
  const Unit_Cost& median = costs[costs.size() / 2];
  const Unit_Cost& slowest = costs.back();
  std::printf("%s: %zu units (and %s first)\n", corpus.c_str(), costs.size(), fs::path(first).filename().c_str());
  std::printf("  %-10s %8.3f ms/KiB\n", "median", median.per_kib);
  std::printf("  %-10s %8.3f ms/KiB  (%s, %.1f KiB, %.3f s)\n", "slowest", slowest.per_kib,
              fs::path(slowest.unit).filename().c_str(), slowest.kib, slowest.seconds);
  std::printf("  %-10s %8.1f\n", "ratio", slowest.per_kib / median.per_kib);
  std::fflush(stdout);
  return 0;
}

// The names of the corpora of a list in the format of
// tests/corpus/corpora.txt.
std::vector<std::string> Corpus_Names(const fs::path& list) {
  std::vector<std::string> names;
  std::ifstream in(list);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    if (words >> name && name.front() != '#') names.push_back(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path corpora_file = fs::path(SENDREL_SOURCE_DIR) / "tests" / "corpus" / "corpora.txt";
  std::vector<std::string> corpora;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--corpora" && i + 1 < argc) {
      corpora_file = fs::absolute(argv[++i]);
    } else {
      corpora.push_back(a);
    }
  }
  if (corpora.empty()) corpora = Corpus_Names(corpora_file);
  int repeats = 3;
  if (const char* r = std::getenv("SENDREL_BENCH_REPEATS")) repeats = std::max(1, std::atoi(r));

  // The views, as the real-code check makes them.
  const fs::path prepared = fs::path(SENDREL_BINARY_DIR) / "bench-spread" / "prepared";
  std::vector<std::string> prepare = {(fs::path(SENDREL_SOURCE_DIR) / "scripts" / "corpus-check.sh").string(),
                                      "--build",
                                      SENDREL_BINARY_DIR,
                                      "--out",
                                      prepared.string(),
                                      "--corpora",
                                      corpora_file.string(),
                                      "--prepare-only"};
  if (const char* cache = std::getenv("SENDREL_CORPUS_CACHE")) {
    prepare.push_back("--cache");
    prepare.push_back(cache);
  }
  for (const auto& c : corpora) {
    prepare.push_back("--corpus");
    prepare.push_back(c);
  }
  fs::create_directories(prepared);
  if (Run(prepare, SENDREL_SOURCE_DIR, {}, (prepared / "prepare.log").string()).status != 0) {
    std::fprintf(stderr, "unit_cost_spread: cannot prepare the views (see %s)\n",
                 (prepared / "prepare.log").string().c_str());
    return 1;
  }
  std::printf("Time per KiB of each unit in a run with every repair: median and slowest unit (least of %d runs)\n",
              repeats);
  int status = 0;
  for (const auto& c : corpora) status |= Bench_Corpus(c, prepared, repeats);
  return status;
}
