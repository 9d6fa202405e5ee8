// A real corpus: the POSIX binding packaged for Debian (libflorist2022-dev),
// compiled as a view; every expression that has a value must have a type.
// Needs the package archive client and the network; skipped without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "asis/types/typed_expressions.h"
#include "asis/xref/ada_fixture.h"
#include "fixtures/florist_view.h"

namespace {

TEST(Corpus_Types, EveryExpressionOfARealCorpusHasAType) {
  Ada_Fixture::Temp_Dir dir;
  Asis_Libraries::Library library;
  int files = 0;
  Florist_View::Open(dir, library, files);
  if (IsSkipped() || HasFatalFailure()) return;
  const auto untyped = Typed_Expressions::Untyped_Expressions(library);
  for (std::size_t i = 0; i < untyped.size() && i < 200; ++i) std::cout << "untyped: " << untyped[i] << "\n";
  std::cout << untyped.size() << " expressions without a type\n";
  EXPECT_TRUE(untyped.empty());

  // Every expression's static value can be asked for; count the static ones.
  int expressions = 0;
  int static_ones = 0;
  for (auto unit : Asis_Compilation_Units::Compilation_Units(library)) {
    const auto& t = Asis_Compilation_Units::Tree_Of(unit);
    for (std::uint32_t i = 1; i < t.nodes.size(); ++i) {
      const Asis::Element e{&t, i};
      if (Asis::Syntax::Class_Of(e.kind()) != Asis::Syntax::Node_Class::Expression) continue;
      ++expressions;
      if (!Asis_Expressions::Static_Value(e).empty()) ++static_ones;
    }
  }
  std::cout << expressions << " expressions, " << static_ones << " static\n";
  EXPECT_GT(static_ones, 0);
}

}  // namespace
