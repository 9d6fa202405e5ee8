// A real corpus: the POSIX binding packaged for Debian (libflorist2022-dev),
// about 116 Ada 95 sources, made into a view, compiled, and every name of
// every unit asked for its definition. Needs the package archive client and
// the network; skipped without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/xref/ada_fixture.h"
#include "fixtures/element_lookup.h"
#include "fixtures/florist_view.h"

namespace {

namespace Syn = Asis::Syntax;
namespace CU = Asis_Compilation_Units;
namespace fs = std::filesystem;

using Element_Lookup::Attached;

// Whether E lies inside a pragma (GNAT records nothing inside unknown ones).
bool In_Pragma(Asis::Element e) {
  for (; !e.Is_Nil(); e = Asis::Enclosing_Element(e)) {
    if (e.kind() == Syn::Node_Kind::A_PRAGMA) return true;
  }
  return false;
}

TEST(Florist_Corpus, EveryIdentifierResolves) {
  Ada_Fixture::Temp_Dir dir;
  Asis_Libraries::Library library;
  int files = 0;
  Florist_View::Open(dir, library, files);
  if (IsSkipped() || HasFatalFailure()) return;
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
