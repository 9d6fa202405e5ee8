// A real corpus: the POSIX binding packaged for Debian (libflorist2022-dev),
// about 116 Ada 95 sources, made into a view, compiled, and every name of
// every unit asked for its definition. Needs the package archive client and
// the network; skipped without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/syntax/parser.h"
#include "asis/xref/ada_fixture.h"

namespace {

namespace Syn = Asis::Syntax;
namespace CU = Asis_Compilation_Units;
namespace fs = std::filesystem;

// Copies every source of the package into View under the unit's file name
// (lower-case expanded name, ".1.ada" for a specification, ".2.ada" for a
// body or subunit). Returns the number of files.
int Make_View(const std::string& sources, const std::string& view) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    const std::string path = entry.path().string();
    const std::string ext = entry.path().extension().string();
    if (ext != ".ads" && ext != ".adb") continue;
    auto tree = Syn::Parse_File(path);
    std::string name = tree->header.is_subunit ? tree->header.parent_unit_name + "." + tree->header.unit_name
                                               : tree->header.unit_name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Ada_Fixture::Write(view + "/" + name + (ext == ".ads" ? ".1.ada" : ".2.ada"), tree->text);
    ++count;
  }
  return count;
}

bool Attached(Asis::Element e) {
  for (;;) {
    std::uint32_t p = e.data().parent;
    if (p == Syn::No_Node) {
      Syn::Role r = e.role();
      return r == Syn::Role::CONTEXT_ITEM || r == Syn::Role::UNIT_DECLARATION || r == Syn::Role::COMPILATION_PRAGMA;
    }
    const auto kids = e.unit->children(p);
    if (std::find(kids.begin(), kids.end(), e.node) == kids.end()) return false;
    e = Asis::Element{e.unit, p};
  }
}

// Whether E lies inside a pragma (GNAT records nothing inside unknown ones).
bool In_Pragma(Asis::Element e) {
  for (; !e.Is_Nil(); e = Asis::Enclosing_Element(e)) {
    if (e.kind() == Syn::Node_Kind::A_PRAGMA) return true;
  }
  return false;
}

TEST(Florist_Corpus, EveryIdentifierResolves) {
  Ada_Fixture::Temp_Dir dir;
  auto download = Ada_Fixture::Run_Program({"apt-get", "download", "libflorist2022-dev"}, dir.Path());
  std::string deb;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  if (download.Status != 0 || deb.empty()) GTEST_SKIP() << "no package archive: " << download.Output;
  auto unpack = Ada_Fixture::Run_Program({"dpkg-deb", "-x", deb, dir / "x"});
  ASSERT_EQ(unpack.Status, 0) << unpack.Output;
  const std::string view = dir / "florist.wrk";
  int files = Make_View(dir / "x/usr/share/ada/adainclude/florist", view);
  EXPECT_GT(files, 100);
  auto compile = Ada_Fixture::Run_Program({std::string(SENDREL_BIN_DIR) + "/compile", view});
  ASSERT_EQ(compile.Status, 0) << compile.Output;

  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  int names = 0;
  int identifier_misses = 0;
  int operator_misses = 0;
  int provisional = 0;
  for (auto u : CU::Compilation_Units(library)) {
    ASSERT_TRUE(CU::Is_Consistent(u)) << CU::Unique_Name(u);
    const Syn::Tree& t = CU::Tree_Of(u);
    for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
      Asis::Element e{&t, n};
      Syn::Node_Kind k = t.nodes[n].kind;
      if ((t.nodes[n].flags & Syn::IS_PROVISIONAL) &&
          (k == Syn::Node_Kind::A_FUNCTION_CALL || k == Syn::Node_Kind::A_PROCEDURE_CALL_STATEMENT) && Attached(e)) {
        ++provisional;
        Asis::Span s = Asis::Element_Span(e);
        std::cout << "provisional: " << fs::path(t.file_name).filename().string() << ":" << s.First_Line << ":"
                  << s.First_Column << " " << Asis::Element_Image(e).substr(0, 60) << "\n";
      }
      bool name = k == Syn::Node_Kind::AN_IDENTIFIER || k == Syn::Node_Kind::AN_ENUMERATION_LITERAL ||
                  k == Syn::Node_Kind::A_CHARACTER_LITERAL || k == Syn::Node_Kind::AN_OPERATOR_SYMBOL;
      if (!name || !Attached(e) || e.role() == Syn::Role::ATTRIBUTE_DESIGNATOR || In_Pragma(e)) continue;
      ++names;
      if (!Asis_Expressions::Corresponding_Name_Definition(e).Is_Nil()) continue;
      if (k == Syn::Node_Kind::AN_OPERATOR_SYMBOL) {
        ++operator_misses;  // predefined operators are implicit
        continue;
      }
      ++identifier_misses;
      Asis::Span s = Asis::Element_Span(e);
      std::cout << "miss: " << fs::path(t.file_name).filename().string() << ":" << s.First_Line << ":"
                << s.First_Column << " " << t.node_text(n) << "\n";
    }
  }
  std::cout << files << " files, " << names << " names, " << identifier_misses << " unresolved names, "
            << operator_misses << " predefined operators, " << provisional << " provisional forms\n";
  EXPECT_EQ(identifier_misses, 0);
  EXPECT_EQ(provisional, 0);
}

}  // namespace
