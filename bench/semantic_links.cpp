// Cost of the library and its semantic links on a generated, compiled
// program: opening the library and building every unit's links (parsing,
// reading the .ali files, settling the ambiguous forms), and asking the
// definition of every name.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"

extern char** environ;

namespace {

namespace CU = Asis_Compilation_Units;
namespace Syn = Asis::Syntax;

// Together these give 16 * 40 = 640 generated functions, and as many call statements in the main
// procedure.
constexpr int Packages = 16;
constexpr int Operations = 40;

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Removes the generated program when the benchmark program ends.
struct Scratch {
  // Stays empty until the folder exists, so the destructor has nothing to remove before that. The
  // error_code overload keeps a failed removal from throwing out of the destructor.
  std::string folder;
  ~Scratch() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

// Packages P1 .. Pn, each with a record type and operations that call the
// operations of the package before it, and a main procedure using them all.
std::string Build_View() {
  // Kept between calls so that both benchmarks work on one generated program, written and compiled
  // by whichever runs first.
  static std::string view;
  if (!view.empty()) return view;
  std::string tmpl = (std::filesystem::temp_directory_path() / "sendrel-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on tmpl is the name of the folder it created.
  if (mkdtemp(tmpl.data()) == nullptr) return {};
  static Scratch scratch;
  scratch.folder = tmpl;
  view = tmpl + "/bench.wrk";
  std::filesystem::create_directories(view);
  std::string main_text;
  for (int p = 1; p <= Packages; ++p) {
    const std::string name = "P" + std::to_string(p);
    // P1 has no predecessor and so no with clause; the text of P2 starts with "with P1;".
    std::string spec = (p > 1 ? "with P" + std::to_string(p - 1) + ";\n" : std::string()) + "package " + name +
                       " is\n   type Item is record\n      A, B : Integer := 0;\n   end record;\n"
                       "   type Table is array (1 .. 10) of Item;\n";
    std::string body = "package body " + name + " is\n";
    for (int o = 1; o <= Operations; ++o) {
      const std::string op = "Op" + std::to_string(o);
      spec += "   function " + op + " (X : Item; T : Table) return Integer;\n";
      body += "   function " + op + " (X : Item; T : Table) return Integer is\n      Y : Item := T (2);\n   begin\n";
      if (p > 1) {
        // Each package declares its own Item and Table, so X and T cannot be passed on to the
        // package before. The aggregates take their types only from the called function's
        // parameters, which gives the semantic links expected types to work out. For p = 2 and o =
        // 1 the line calls P1.Op1.
        body += "      Y.A := P" + std::to_string(p - 1) + "." + op + " ((X.A, X.B), (others => (1, 2)));\n";
      }
      // T (1) is an indexing and Float (X.B) a conversion, yet both are written like a call; only
      // the meaning of the name tells them apart.
      body += "      return X.A + Y.B + T (1).A + Integer (Float (X.B));\n   end " + op + ";\n";
    }
    spec += "end " + name + ";\n";
    body += "end " + name + ";\n";
    Write(view + "/p" + std::to_string(p) + ".1.ada", spec);
    Write(view + "/p" + std::to_string(p) + ".2.ada", body);
    main_text += "with " + name + ";\n";
  }
  main_text += "procedure Main is\n   N : Integer := 0;\n   T : P1.Table;\nbegin\n";
  for (int p = 1; p <= Packages; ++p) {
    for (int o = 1; o <= Operations; ++o) {
      main_text += "   N := N + P1.Op" + std::to_string(o) + " (T (1), T);\n";
    }
  }
  main_text += "end Main;\n";
  Write(view + "/main.2.ada", main_text);
  const std::string compile = std::string(SENDREL_BINARY_DIR) + "/bin/compile";
  // posix_spawn wants an array of non-const pointers ended by a null; compile and view own the
  // characters and outlive the call.
  char* argv[] = {const_cast<char*>(compile.c_str()), const_cast<char*>(view.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return {};
  int status = 0;
  // The callers open the view as soon as this returns, so the compile has to have ended by then.
  waitpid(pid, &status, 0);
  return view;
}

void BM_OpenAndLinkEveryUnit(benchmark::State& state) {
  const std::string view = Build_View();
  for (auto _ : state) {
    // A new library in each iteration puts its setup, opening and destruction inside the measured
    // time.
    Asis_Libraries::Library library;
    Asis_Libraries::Associate(library, view);
    Asis_Libraries::Open(library);
    std::size_t nodes = 0;
    for (auto u : CU::Compilation_Units(library)) nodes += CU::Tree_Of(u).nodes.size();
    benchmark::DoNotOptimize(nodes);
  }
}
BENCHMARK(BM_OpenAndLinkEveryUnit)->Unit(benchmark::kMillisecond);

void BM_DefinitionOfEveryName(benchmark::State& state) {
  const std::string view = Build_View();
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  // Each element holds the address of its unit's tree, so the library stays open in this scope for
  // as long as the names are used. Collecting them before the timed loop leaves only the queries
  // to be measured.
  std::vector<Asis::Element> names;
  for (auto u : CU::Compilation_Units(library)) {
    const Syn::Tree& t = CU::Tree_Of(u);
    for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
      Syn::Node_Kind k = t.nodes[n].kind;
      if (k == Syn::Node_Kind::AN_IDENTIFIER || k == Syn::Node_Kind::AN_OPERATOR_SYMBOL) {
        names.push_back(Asis::Element{&t, n});
      }
    }
  }
  for (auto _ : state) {
    std::size_t found = 0;
    for (Asis::Element e : names) {
      try {
        // Adds 1 for a name with a definition and 0 for a nil answer. A query that throws adds
        // nothing, and the loop goes on with the next name.
        found += !Asis_Expressions::Corresponding_Name_Definition(e).Is_Nil();
      } catch (const std::exception&) {
      }
    }
    benchmark::DoNotOptimize(found);
  }
  // Counts every name asked, found or not, so the reported rate is queries per second: 1000 names
  // over 5 iterations are 5000 items.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}
BENCHMARK(BM_DefinitionOfEveryName)->Unit(benchmark::kMillisecond);

}  // namespace
