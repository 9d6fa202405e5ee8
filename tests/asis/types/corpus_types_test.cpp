// A real corpus: the POSIX binding packaged for Debian (libflorist2022-dev),
// compiled as a view; every expression that has a value must have a type.
// Needs the package archive client and the network; skipped without them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <iostream>

#include "asis/syntax/parser.h"
#include "asis/types/typed_expressions.h"
#include "asis/xref/ada_fixture.h"

namespace {

namespace fs = std::filesystem;

// Copies the package's sources into View under the unit file names.
int Make_View(const std::string& sources, const std::string& view) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".ads" && ext != ".adb") continue;
    auto tree = Asis::Syntax::Parse_File(entry.path().string());
    std::string name = tree->header.is_subunit ? tree->header.parent_unit_name + "." + tree->header.unit_name
                                               : tree->header.unit_name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Ada_Fixture::Write(view + "/" + name + (ext == ".ads" ? ".1.ada" : ".2.ada"), tree->text);
    ++count;
  }
  return count;
}

TEST(Corpus_Types, EveryExpressionOfARealCorpusHasAType) {
  Ada_Fixture::Temp_Dir dir;
  const auto download = Ada_Fixture::Run_Program({"apt-get", "download", "libflorist2022-dev"}, dir.Path());
  std::string deb;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  if (download.Status != 0 || deb.empty()) GTEST_SKIP() << "no package archive: " << download.Output;
  const auto unpack = Ada_Fixture::Run_Program({"dpkg-deb", "-x", deb, dir / "x"});
  ASSERT_EQ(unpack.Status, 0) << unpack.Output;
  const std::string view = dir / "florist.wrk";
  EXPECT_GT(Make_View(dir / "x/usr/share/ada/adainclude/florist", view), 100);
  const auto compile = Ada_Fixture::Run_Program({std::string(SENDREL_BIN_DIR) + "/compile", view});
  ASSERT_EQ(compile.Status, 0) << compile.Output;

  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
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
