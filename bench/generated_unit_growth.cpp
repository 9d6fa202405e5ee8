// How each repair's cost grows with the size of one unit: generated package
// bodies of 1, 2 and 4 MiB (long subprograms full of calls with positional
// and named associations, nested function calls, aggregates, concatenations,
// calls of inherited subprograms, local generic instances, use clauses) in
// one compiled view. For each repair option alone, for the walk without
// repairs and for every repair together, sendrel -Effort_Only runs on each
// unit; the benchmark prints the times and the growth factor from one size
// to the next (2 for a cost proportional to the size). Times are the
// processor time of the run (user and system), which a busy machine
// disturbs less than the elapsed time.
//
//   bench_generated_unit_growth                 the benchmark
//   bench_generated_unit_growth --write DIR MIB writes the view's units
//                                               (a body of MIB MiB) to DIR
//
// SENDREL_BENCH_REPEATS sets the repetitions (default 3; the minimum
// counts; each repetition runs every size once, in turn). The last column, the growth per doubling over the whole range
// (the square root of the 4 MiB time over the 1 MiB one), is the one a
// busy machine disturbs least.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using Bench_Support::Child_Cost;
using Bench_Support::Repair_Options;
using Bench_Support::Run;

const char* const Library_Spec = R"(package Gen_Lib is
   type Table is array (1 .. 16) of Integer;
   type Pair is record
      Left, Right : Integer := 0;
   end record;
   type Shape is tagged record
      Size : Integer := 1;
   end record;
   function Area (S : Shape) return Integer;
   type Square is new Shape with null record;
   function Scale (Value : Integer; Factor : Integer := 1) return Integer;
   procedure Put (T : in out Table; Index : Integer; Value : Integer);
   function Sum (A, B : Integer) return Integer;
   function Combine (X, Y : Pair) return Integer;
   procedure Log (Message : String);
   function Name (P : Pair) return String;
   function Is_Even (N : Integer) return Boolean;
   procedure Swap (A, B : in out Integer);
   generic
      type Item is private;
      Size : Positive;
   package Stacks is
      procedure Push (X : Item);
      function Depth return Natural;
   end Stacks;
end Gen_Lib;
)";

const char* const Library_Body = R"(package body Gen_Lib is
   function Area (S : Shape) return Integer is
   begin
      return S.Size * S.Size;
   end Area;
   function Scale (Value : Integer; Factor : Integer := 1) return Integer is
   begin
      return Value * Factor;
   end Scale;
   procedure Put (T : in out Table; Index : Integer; Value : Integer) is
   begin
      T (Index) := Value;
   end Put;
   function Sum (A, B : Integer) return Integer is
   begin
      return A + B;
   end Sum;
   function Combine (X, Y : Pair) return Integer is
   begin
      return X.Left + Y.Right;
   end Combine;
   procedure Log (Message : String) is
   begin
      null;
   end Log;
   function Name (P : Pair) return String is
   begin
      return Integer'Image (P.Left);
   end Name;
   function Is_Even (N : Integer) return Boolean is
   begin
      return N mod 2 = 0;
   end Is_Even;
   procedure Swap (A, B : in out Integer) is
      T : constant Integer := A;
   begin
      A := B;
      B := T;
   end Swap;
   package body Stacks is
      Count : Natural := 0;
      procedure Push (X : Item) is
      begin
         Count := Count + 1;
      end Push;
      function Depth return Natural is
      begin
         return Count;
      end Depth;
   end Stacks;
end Gen_Lib;
)";

// One subprogram of the generated body: a local instance, objects, and
// Statements groups of statements of every kind the repairs look at.
std::string Subprogram(int k, int statements) {
  const std::string n = std::to_string(k);
  std::string s;
  s += "   procedure Work_" + n + " (Data : in out Gen_Lib.Table; Total : out Integer) is\n";
  if (k % 2 == 0) s += "      use Gen_Lib;\n";
  s += "      package Stack_" + n + " is new Gen_Lib.Stacks (Item => Integer, Size => 8);\n";
  s += "      R : Gen_Lib.Pair := (Left => 1, Right => 2);\n";
  s += "      Sq : Gen_Lib.Square;\n";
  s += "      Count : Integer := 0;\n";
  s += "   begin\n";
  for (int j = 0; j < statements; ++j) {
    const std::string i = std::to_string(j % 16 + 1);
    const std::string v = std::to_string(j);
    const std::string p = k % 2 == 0 ? "" : "Gen_Lib.";
    s += "      " + p + "Put (Data, " + i + ", " + p + "Scale (Count, 2));\n";
    s += "      " + p + "Put (T => Data, Index => " + i + ", Value => Count + " + p +
         "Scale (Factor => 3, Value => Count));\n";
    s += "      Count := " + p + "Sum (Data (1), Data (" + i + ")) + " + p + "Combine (R, (Left => Count, Right => " +
         v + "));\n";
    s += "      Stack_" + n + ".Push (Count + " + p + "Area (Sq));\n";
    s += "      " + p + "Log (\"step\" & Integer'Image (Count) & \" of \" & " + p + "Name (R) & 'x');\n";
    s += "      if " + p + "Is_Even (Count) and then Count > " + v + " then\n";
    s += "         Count := Count - Stack_" + n + ".Depth;\n";
    s += "      end if;\n";
    s += "      " + p + "Swap (R.Left, R.Right);\n";
  }
  s += "      Total := Count;\n";
  s += "   end Work_" + n + ";\n\n";
  return s;
}

// A package specification and a body of about Bytes bytes: many short
// subprograms and, every eighth, a long one.
std::pair<std::string, std::string> Generated_Unit(const std::string& name, std::size_t bytes) {
  std::string spec = "with Gen_Lib;\npackage " + name + " is\n";
  std::string body = "with Gen_Lib;\npackage body " + name + " is\n\n";
  for (int k = 0; body.size() < bytes; ++k) {
    spec += "   procedure Work_" + std::to_string(k) + " (Data : in out Gen_Lib.Table; Total : out Integer);\n";
    body += Subprogram(k, k % 8 == 0 ? 400 : 25);
  }
  spec += "end " + name + ";\n";
  body += "end " + name + ";\n";
  return {spec, body};
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The library's units and one generated unit per size (MiB) in Folder.
void Write_Units(const fs::path& folder, const std::vector<int>& sizes) {
  fs::create_directories(folder);
  Write(folder / "gen_lib.ads", Library_Spec);
  Write(folder / "gen_lib.adb", Library_Body);
  for (int mib : sizes) {
    const std::string name = "Big_" + std::to_string(mib);
    const auto [spec, body] = Generated_Unit(name, static_cast<std::size_t>(mib) << 20);
    Write(folder / ("big_" + std::to_string(mib) + ".ads"), spec);
    Write(folder / ("big_" + std::to_string(mib) + ".adb"), body);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> sizes = {1, 2, 4};
  if (argc == 4 && std::string(argv[1]) == "--write") {
    Write_Units(argv[2], {std::atoi(argv[3])});
    return 0;
  }
  int repeats = 3;
  if (const char* r = std::getenv("SENDREL_BENCH_REPEATS")) repeats = std::max(1, std::atoi(r));

  const fs::path bin = fs::path(SENDREL_BINARY_DIR) / "bin";
  const fs::path work = fs::path(SENDREL_BINARY_DIR) / "bench-growth";
  std::error_code ec;
  fs::remove_all(work, ec);
  Write_Units(work / "sources", sizes);
  const std::string view = (work / "growth.ss" / "growth.wrk").string();
  const std::string log = (work / "log.txt").string();
  if (Run({(fs::path(SENDREL_BINARY_DIR) / "tests" / "corpus_view").string(), view, (work / "sources").string()},
          work.string(), {}, log)
          .status != 0 ||
      Run({(bin / "compile").string(), view}, work.string(), {}, log).status != 0) {
    std::fprintf(stderr, "generated_unit_growth: the generated view does not compile (see %s)\n", log.c_str());
    return 1;
  }
  fs::copy(fs::path(SENDREL_SOURCE_DIR) / "examples" / "policy_home", work / "policy_home",
           fs::copy_options::recursive);
  const std::vector<std::string> environment = {"OV_HOME=" + (work / "policy_home").string(),
                                                "PATH=" + bin.string() + ":" + std::getenv("PATH")};

  // The time of one run on each size's body: the best of the repetitions,
  // which take the sizes in turn, so that a spell of load on the machine
  // falls on every size rather than on the runs of one.
  auto times = [&](const std::vector<std::string>& options) {
    std::vector<double> result(sizes.size(), std::numeric_limits<double>::infinity());
    for (int r = 0; r < repeats; ++r) {
      for (std::size_t s = 0; s < sizes.size(); ++s) {
        std::vector<std::string> args = {(bin / "sendrel").string(), "-Effort_Only"};
        for (const auto& o : options) args.push_back("-" + o);
        args.push_back(view + "/src/big_" + std::to_string(sizes[s]) + ".2.ada");
        const Child_Cost c = Run(args, work.string(), environment, log);
        if (c.status != 0) std::fprintf(stderr, "sendrel ended with status %d (see %s)\n", c.status, log.c_str());
        result[s] = std::min(result[s], c.cpu_seconds);
      }
    }
    return result;
  };

  std::printf("Growth of each repair's cost with the size of one generated unit (minimum of %d runs)\n", repeats);
  std::printf("  %-40s %8s %8s %8s   %s\n", "", "1 MiB", "2 MiB", "4 MiB", "growth 1->2, 2->4, per doubling");
  const std::vector<double> walk = times({});
  double worst = 0;
  auto line = [&](const std::string& name, const std::vector<double>& t) {
    const double g1 = t[1] / t[0];
    const double g2 = t[2] / t[1];
    worst = std::max({worst, g1, g2});
    std::printf("  %-40s %7.2fs %7.2fs %7.2fs   %.2f %.2f %.2f\n", name.c_str(), t[0], t[1], t[2], g1, g2,
                std::sqrt(t[2] / t[0]));
    std::fflush(stdout);
  };
  line("walk without repairs", walk);
  line("every repair", times(Repair_Options));
  for (const auto& o : Repair_Options) line(o, times({o}));
  std::printf("  largest growth factor: %.2f (2 for a cost proportional to the size)\n", worst);
  return 0;
}
